#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need. Safe to run again: only
# what is missing is installed.
set -euo pipefail
. "$(dirname "$0")/apt.sh"

packages=(
  build-essential cmake pkg-config
  libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev
  libgtest-dev
)
apt_need "${packages[@]}" "$@"
