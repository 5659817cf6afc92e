#!/bin/bash
# Regenerate every asset into a temporary folder and compare it byte for byte with data/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 "$here/generate.py" "$tmp" >/dev/null
if diff -r "$root/data" "$tmp"; then
    echo "deterministic: $(ls "$tmp" | wc -l) files identical"
else
    echo "generated files differ from data/" >&2
    exit 1
fi
