# The emulated MIPS handheld: qemu-system-mipsel's malta board with a Linux 6.1 kernel from
# Debian's linux-source-6.1 (little-endian MIPS32 release 1, so one kernel serves the 4Kc
# without FPU and the 24Kf), booted from a gzip'd initramfs whose /init is the ARM
# machine's arm-system/init.c, built static with the target's C compiler. The machine has
# what the handhelds have and no more: a 320x240 framebuffer (/dev/fb0, 32 bit, fixed, as
# the DRM framebuffer emulation of their newer kernels) with virtual terminals on it, the
# board's PS/2 keyboard feeding them, a sound card with ALSA (/dev/snd) and the OSS
# emulation (/dev/dsp), and no mouse driver. Sourced after common.sh, not run.
#
#   mipssys_kernel
#       Builds the kernel or finds it in the cache; sets mipssys_kernel_dir (vmlinux).
#
#   mipssys_machine CPU IMAGE APPEND
#       Sets mipssys_qemu to the command that boots IMAGE on qemu's CPU model CPU (4Kc or
#       24Kf) with the kernel command line extra APPEND, under the safety bound. The caller
#       adds the display (-display none: qemu's screendump still sees the screen), the
#       console (-serial stdio) and the sound card's backend, an -audiodev with id=snd
#       (wav,id=snd,path=FILE records what the card plays). The machine ends itself when
#       init restarts it.
#
#   mipssys_probe CC CPU
#       Boots a machine on CPU whose init runs mips-system/probe.c (compiled static with
#       CC, a word list) and has probe.py check from outside what it does inside: the
#       device nodes (and no mouse), the picture it draws (screendump), the keys of the
#       handheld's buttons sent to the board's keyboard and read from a virtual terminal in
#       MEDIUMRAW mode, and a tone played through /dev/dsp (the recording). Prints one
#       line per check; fails if one did.

. "$cross_root/scripts/cross/vm-common.sh"

mipssys_dir="$cross_root/scripts/cross/mips-system"
# The ARM machine's init serves as it is: plain POSIX calls.
mipssys_init="$cross_root/scripts/cross/arm-system/init.c"

mipssys_need() {
  cross_need_pkgs qemu-system-mips linux-source-6.1 gcc-mipsel-linux-gnu binutils-mipsel-linux-gnu \
    make gcc libc6-dev bc flex bison cpio gzip xz-utils coreutils python3-pil python3-numpy
}

mipssys_make_kernel() {
  vm_make_kernel "$1" "$mipssys_dir/kernel.config" malta_defconfig vmlinux ARCH=mips \
    CROSS_COMPILE=mipsel-linux-gnu- KBUILD_BUILD_USER=orbalune KBUILD_BUILD_HOST=orbalune
}

mipssys_kernel() {
  mipssys_need
  vm_kernel mipssys-kernel "$mipssys_dir/kernel.config" mipssys_make_kernel \
    linux-source-6.1 gcc-mipsel-linux-gnu binutils-mipsel-linux-gnu
  mipssys_kernel_dir="$vm_kernel_dir"
}

# The screen is qemu's standard VGA, whose EDID offers 320x240 first (the kernel's DRM
# driver takes that mode); it has no VGA BIOS to run here, and neither has the board a
# network card's boot ROM to find.
mipssys_machine() {
  local cpu="$1" image="$2" append="$3"
  mipssys_qemu=(timeout -k 60 "$vm_bound" qemu-system-mipsel -M malta -cpu "$cpu" -m 256 -no-reboot
    -nic none -vga none -device VGA,xres=320,yres=240,romfile= -device ES1370,audiodev=snd
    -kernel "$mipssys_kernel_dir/vmlinux" -initrd "$image"
    -append "console=ttyS0 quiet panic=-1 $append")
}

mipssys_probe() (
  set -euo pipefail
  local cc="$1" cpu="$2" work
  work="$(mktemp -d "${TMPDIR:-/tmp}/mipssys.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  mipssys_kernel
  # CC is a command with its options, split into words on purpose.
  # shellcheck disable=SC2086
  $cc -static -O2 -Wall -Wextra -o "$work/probe" "$mipssys_dir/probe.c"
  vm_stage "$work/stage" "$cc" MIPS "$mipssys_init" "$work/probe"
  printf '%s\n' mode=run "program=$work/probe" cwd=/ env=HOME=/root env=PATH=/bin >"$work/stage/orbalune-vm.conf"
  vm_pack "$work/stage" "$work/image.cpio.gz"
  mipssys_machine "$cpu" "$work/image.cpio.gz" ""
  cross_log "probing the MIPS machine on a $cpu"
  /usr/bin/python3 "$mipssys_dir/probe.py" "$work" "$work/sound.wav" -- "${mipssys_qemu[@]}" \
    -display none -serial stdio -audiodev "wav,id=snd,path=$work/sound.wav"
)
