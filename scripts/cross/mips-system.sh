# The emulated MIPS handheld: qemu-system-mipsel's malta board with a Linux 6.1 kernel from
# Debian's linux-source-6.1 (little-endian MIPS32 release 1, so one kernel serves the 4Kc
# without FPU and the 24Kf), booted from a gzip'd initramfs whose /init is the machines'
# vm-common/init.c, built static with the target's C compiler. The machine has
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
#
#   mipssys_device_run CC CPU PROGRAM SOURCE SOUND
#       Plays PROGRAM (orbalune-mips or orbalune-mips32r2) as the handheld's menu starts
#       it: on CPU, with SOURCE's data/ and future.ttf beside it in its folder, started
#       from there as root, in a session of its own on /dev/tty1, with SDL's default drivers
#       and HOME=/root. The image has alsa-lib's configuration from Debian's
#       libasound2-data in /usr/share/alsa, and mips-system/etc as /etc. SOUND says which
#       way to sound the machine offers: alsa (the card's ALSA nodes only; the OSS
#       emulation makes no nodes, as on the handhelds' later kernels) or oss (/dev/dsp
#       only; init removes ALSA's /dev/snd before the start, as on the original Dingux).
#       device-run.py drives it with the board's keyboard and checks the screen against
#       orbalune_device_reference's pictures (built natively from SOURCE), the recorded
#       sound against the menu's tune and the end: status 0 and the highscore file saved
#       under $HOME/.orbalune. CC compiles init. Prints the verdict; fails if a check did.
#       A failed run's pictures, console and recording stay in a folder it names.

. "$cross_root/scripts/cross/vm-common.sh"

mipssys_dir="$cross_root/scripts/cross/mips-system"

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
  vm_stage "$work/stage" "$cc" MIPS "$work/probe"
  printf '%s\n' mode=run "program=$work/probe" cwd=/ env=HOME=/root env=PATH=/bin >"$work/stage/orbalune-vm.conf"
  vm_pack "$work/stage" "$work/image.cpio.gz"
  mipssys_machine "$cpu" "$work/image.cpio.gz" ""
  cross_log "probing the MIPS machine on a $cpu"
  /usr/bin/python3 "$mipssys_dir/probe.py" "$work" "$work/sound.wav" -- "${mipssys_qemu[@]}" \
    -display none -serial stdio -audiodev "wav,id=snd,path=$work/sound.wav"
)

# The ES1370 has PCM devices 0 and 1: mapping the OSS emulation to device 2 leaves it
# without nodes.
mipssys_alsa_only="snd_pcm_oss.dsp_map=2 snd_pcm_oss.adsp_map=2"

mipssys_device_run() (
  set -euo pipefail
  local cc="$1" cpu="$2" program source sound="$5" work folder=/media/data/apps/orbalune
  program="$(realpath -s "$3")" source="$(realpath -s "$4")"
  local report=/root/.orbalune/highscore.dat append nodes absent config=()
  case "$sound" in
    alsa) append="$mipssys_alsa_only" nodes=(/dev/snd/controlC0 /dev/snd/pcmC0D0p) absent=(/dev/dsp) ;;
    oss) append="" nodes=(/dev/dsp) absent=(/dev/snd/controlC0 /dev/snd/pcmC0D0p) config=(remove=/dev/snd) ;;
    *) echo "mipssys_device_run: the sound is alsa or oss, not '$sound'" >&2; return 2 ;;
  esac
  cross_need_pkgs python3-pil python3-numpy vorbis-tools
  work="$(mktemp -d "${TMPDIR:-/tmp}/mipssys-device.XXXXXX")"
  local keep=0
  trap '[ "$keep" -eq 1 ] || rm -rf "$work"' EXIT
  mipssys_kernel
  vm_deb_path mipsel libasound2-data /usr/share/alsa
  vm_reference "$work/reference"
  vm_stage "$work/stage" "$cc" MIPS
  # The game's folder: the file with data/ and the font beside it.
  mkdir -p "$work/stage$folder" "$work/stage/usr/share"
  ln -s "$program" "$work/stage$folder/orbalune"
  ln -s "$source/data" "$work/stage$folder/data"
  ln -s "$source/future.ttf" "$work/stage$folder/future.ttf"
  ln -s "$vm_deb_path" "$work/stage/usr/share/alsa"
  ln -s "$mipssys_dir/etc" "$work/stage/etc"
  {
    echo mode=device
    echo "program=$folder/orbalune"
    echo "cwd=$folder"
    vm_env_lines device
    echo tty=/dev/tty1
    echo "report=$report"
    [ "${#config[@]}" -eq 0 ] || printf '%s\n' "${config[@]}"
  } >"$work/stage/orbalune-vm.conf"
  vm_pack "$work/stage" "$work/image.cpio.gz"
  rm -rf "$work/stage"

  mipssys_machine "$cpu" "$work/image.cpio.gz" "$append"
  cross_log "playing $(basename "$program") in a MIPS machine ($cpu) with a screen, a keyboard and $sound sound"
  local start=$SECONDS status=0 node device_args=()
  for node in /dev/fb0 /dev/tty0 /dev/tty1 "${nodes[@]}"; do device_args+=(--device "$node"); done
  for node in "${absent[@]}"; do device_args+=(--absent "$node"); done
  /usr/bin/python3 "$cross_root/scripts/cross/device-run.py" --work "$work" \
    --reference "$work/reference" --tune "$source/data/menuesound.ogg" --wav "$work/sound.wav" \
    --report "$report" "${device_args[@]}" --keys -- "${mipssys_qemu[@]}" -display none \
    -serial stdio -audiodev "wav,id=snd,path=$work/sound.wav" || status=$?
  cross_log "the device run took $((SECONDS - start)) s"
  if [ "$status" -ne 0 ]; then
    keep=1
    echo "the device run's pictures, console and recording are in $work"
  fi
  return "$status"
)
