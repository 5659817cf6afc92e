#!/usr/bin/env bash
# Builds every cross target and runs its suite under qemu: orbalune-pc (i386), orbalune-mips
# (MIPS32 without FPU, uClibc-ng, static), orbalune-mips32r2 (MIPS32r2, uClibc-ng, static)
# under qemu-user, and orbalune-gp2x (ARMv4T, old ABI, uClibc-ng, static) inside
# qemu-system-arm. Extra arguments go to every configure step.
set -euo pipefail
cd "$(dirname "$0")"
failed=()
for target in pc mips mips32r2 gp2x; do
  start=$SECONDS
  if ./build-"$target".sh "$@"; then
    echo "== orbalune-$target: suite passed ($((SECONDS - start)) s)"
  else
    echo "== orbalune-$target: FAILED ($((SECONDS - start)) s)"
    failed+=("$target")
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "== failed targets: ${failed[*]}" >&2
  exit 1
fi
