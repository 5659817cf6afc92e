# Runs ARM programs inside qemu-system-arm on a real Linux kernel, for what qemu-user
# cannot run (LinuxThreads' threads) and for the handheld's own devices. Sourced after
# common.sh, not run.
#
# The machine is qemu's versatilepb (ARM926, 256 MB) with a Linux 6.1 kernel from Debian's
# linux-source-6.1 that runs old-ABI and new-ABI programs (AEABI with OABI_COMPAT), booted
# from a gzip'd initramfs whose /init is vm-common/init.c, built static with the target's
# C compiler. Programs and files go into the image at their absolute host paths, so the
# paths compiled into a test binary hold inside the machine too. The image also has a
# static shell at /bin/sh (Debian's busybox-static for armel) for std::system(). The
# kernel also drives the board's screen (its CLCD as /dev/fb0, 320x240 at 16 bit as the
# command line's video= asks, with virtual terminals on it) and sound chip (the AACI, with
# the OSS emulation's /dev/dsp), and has no mouse driver. The kernel's build and cache, the
# image's staging and packing and the shell's package are vm-common.sh's, which this file
# sources.
#
#   armsys_kernel
#       Builds the kernel or finds it in the cache; sets armsys_kernel_dir (zImage,
#       versatile-pb.dtb).
#
#   armsys_stage STAGE CC PATHS...
#       vm_stage for this machine (init compiled with CC), with the shell at /bin/sh.
#
#   armsys_run_suite CC TEST_BINARY SOURCE_DIR PROGRAM
#       Runs every test of the GoogleTest binary TEST_BINARY, each in its own process, in
#       cross_jobs machines at once (one shard each), in SOURCE_DIR with SDL's dummy
#       drivers. The image holds TEST_BINARY, PROGRAM (the game the tests start),
#       SOURCE_DIR/data and SOURCE_DIR/future.ttf. CC compiles init (a word list, e.g.
#       "arm-linux-gnueabi-gcc -static"). Prints the failed tests with their output and
#       a total; fails if a test failed, a machine gave no summary or no test was listed.
#
#   armsys_run CC CWD IMAGE_FILES... -- QEMU_ARGS... -- [NAME=VALUE...] COMMAND ARGS...
#       Boots one machine whose image holds the IMAGE_FILES (files or folders, absolute
#       paths) and runs COMMAND (an absolute path in the image: one of the IMAGE_FILES, or
#       /bin/sh) once in CWD, with SDL's dummy drivers, HOME and PATH and the NAME=VALUE
#       words added to its environment. QEMU_ARGS go to qemu as they are (for example a
#       TCG plugin). Once the machine is done, the command's output goes to standard
#       output; qemu's own messages (and a plugin's, unless -D names a file) go to standard
#       error as they come. Returns the command's exit status (128 + the signal if it was
#       killed), or 125 when the machine gave no result.
#
#   armsys_device_run CC PROGRAM SOURCE_DIR
#       Plays PROGRAM (the handheld game) as the GP2X's menu starts it: in a machine with
#       the screen and sound chip above, a stand-in for the button device /dev/GPIO (a
#       regular file the host's button words are written into) and no mouse, PROGRAM with
#       SOURCE_DIR's data/ and future.ttf in /mnt/sd/orbalune, started from there as root,
#       in a session of its own on /dev/tty1, with SDL's default drivers. device-run.py
#       drives it and checks the screen against orbalune_device_reference's pictures (built
#       natively from the clone into build-cross-reference), the recorded sound against
#       the menu's tune, and the end: status 0 and highscore.dat made. Prints the verdict;
#       fails if a check did. A failed run's pictures, console and recording stay in a
#       folder it names.
#
# The machine ends itself (init restarts it; -no-reboot makes that end qemu), but the host
# does not count on it: once it has read the last line it waits for, it stops qemu
# (SIGTERM, which qemu handles by shutting down as it would on its own). Each qemu has only
# a safety bound of armsys_bound (ARMSYS_BOUND, else vm_bound) against a machine that hangs.

. "$cross_root/scripts/cross/vm-common.sh"

armsys_dir="$cross_root/scripts/cross/arm-system"
armsys_bound="${ARMSYS_BOUND:-$vm_bound}"
armsys_marker="orbalune-vm:"

armsys_need() {
  cross_need_pkgs qemu-system-arm linux-source-6.1 gcc-arm-linux-gnueabi binutils make gcc \
    libc6-dev bc flex bison cpio gzip xz-utils coreutils
}

armsys_make_kernel() {
  vm_make_kernel "$1" "$armsys_dir/kernel.config" versatile_defconfig \
    "arch/arm/boot/zImage arch/arm/boot/dts/versatile-pb.dtb" ARCH=arm \
    CROSS_COMPILE=arm-linux-gnueabi- KBUILD_BUILD_USER=orbalune KBUILD_BUILD_HOST=orbalune
}

armsys_kernel() {
  armsys_need
  vm_kernel armsys-kernel "$armsys_dir/kernel.config" armsys_make_kernel \
    linux-source-6.1 gcc-arm-linux-gnueabi binutils-arm-linux-gnueabi
  armsys_kernel_dir="$vm_kernel_dir"
}

# Fills the folder STAGE as vm_stage does, with init from CC and the host PATHS, and puts
# Debian's static busybox for armel at /bin/sh for std::system(); it is a new-ABI program,
# which the kernel runs beside old-ABI ones. The shell goes in first, so that no PATH can
# make /bin/sh a link into the host's tree.
armsys_stage() {
  local stage="$1" cc="$2"; shift 2
  vm_deb_path armel busybox-static /bin/busybox
  mkdir -p "$stage/bin"
  cp "$vm_deb_path" "$stage/bin/sh"
  vm_stage "$stage" "$cc" ARM "$@"
}

# Sets armsys_qemu to the command that boots IMAGE with the kernel command line extra
# APPEND, under the safety bound; the caller adds the console, the sound chip's backend
# (the board's AACI is pl041) and the display. The screen's mode takes CVT timings with
# reduced blanking (M, R): the kernel's other timings for so small a mode start the line's
# sync inside the picture, and DRM refuses them.
armsys_machine() {
  local image="$1" append="$2"
  armsys_qemu=(timeout -k 60 "$armsys_bound" qemu-system-arm -M versatilepb -m 256 -no-reboot
    -kernel "$armsys_kernel_dir/zImage" -dtb "$armsys_kernel_dir/versatile-pb.dtb" -initrd "$image"
    -append "console=ttyAMA0 quiet panic=-1 video=320x240MR-16 $append")
}

# Boots IMAGE with the kernel command line extra APPEND and the further qemu arguments,
# copies the console (without carriage returns) into LOG until a line starting with LAST,
# then stops qemu if it has not ended and waits for it. Fails if LAST never came.
armsys_boot() {
  local log="$1" last="$2" image="$3" append="$4"; shift 4
  local fifo="$log.fifo" fd qemu line seen=1
  rm -f "$fifo"
  mkfifo "$fifo"
  : >"$log"
  armsys_machine "$image" "$append"
  # The sound chip gets qemu's silent backend, so qemu opens no host audio.
  "${armsys_qemu[@]}" -nographic -audiodev none,id=snd -global pl041.audiodev=snd "$@" </dev/null >"$fifo" &
  qemu=$!
  exec {fd}<"$fifo"
  while IFS= read -r -u "$fd" line || [ -n "$line" ]; do
    line="${line%$'\r'}"
    printf '%s\n' "$line" >>"$log"
    if [[ "$line" == "$last"* ]]; then
      seen=0
      break
    fi
  done
  # SIGTERM makes qemu shut down as it does when the machine ends (a plugin still reports).
  kill -TERM "$qemu" 2>/dev/null || true
  tr -d '\r' <&"$fd" >>"$log"
  exec {fd}<&-
  wait "$qemu" || true
  rm -f "$fifo"
  return "$seen"
}

armsys_run_suite() (
  set -euo pipefail
  local cc="$1" tests source program work
  tests="$(realpath -s "$2")" source="$(realpath -s "$3")" program="$(realpath -s "$4")"
  work="$(mktemp -d "${TMPDIR:-/tmp}/armsys.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  armsys_kernel
  armsys_stage "$work/stage" "$cc" "$tests" "$program" "$source/data" "$source/future.ttf"
  {
    echo mode=suite
    echo "program=$tests"
    echo "cwd=$source"
    vm_env_lines
  } >"$work/stage/orbalune-vm.conf"
  vm_pack "$work/stage" "$work/image.cpio.gz"

  local n="$cross_jobs" i start=$SECONDS
  local pids=()
  cross_log "running $(basename "$tests") in $n ARM machines"
  for ((i = 0; i < n; i++)); do
    (
      armsys_boot "$work/shard-$i.log" "$armsys_marker summary " "$work/image.cpio.gz" \
        "orbalune.shard=$i orbalune.shards=$n" 2>"$work/shard-$i.qemu" || true
      echo $((SECONDS - start)) >"$work/shard-$i.time"
    ) &
    pids+=($!)
  done
  for ((i = 0; i < n; i++)); do wait "${pids[i]}" || true; done
  cross_log "the machines ran for $((SECONDS - start)) s"

  local passed=0 failed=0 skipped=0 listed="" bad=0 log summary
  local re="^$armsys_marker summary shard ([0-9]+) of ([0-9]+): ([0-9]+) passed, ([0-9]+) failed, ([0-9]+) skipped of ([0-9]+) listed$"
  for ((i = 0; i < n; i++)); do
    log="$work/shard-$i.log"
    # Each failed test with its output (the lines after it that are not the harness's),
    # and the names of the skipped ones.
    awk -v m="$armsys_marker" 'index($0, m " FAILED ") == 1 { p = 1; print; next }
                               index($0, m " SKIPPED ") == 1 { print }
                               index($0, m) == 1 { p = 0 } p' "$log"
    summary="$(grep -E "$re" "$log" | head -1 || true)"
    if [[ ! "$summary" =~ $re ]]; then
      echo "shard $i of $n ended without a summary; the end of its console:"
      tail -n 40 "$log"
      cat "$work/shard-$i.qemu"
      bad=1
      continue
    fi
    echo "shard $i of $n: ${BASH_REMATCH[3]} passed, ${BASH_REMATCH[4]} failed, ${BASH_REMATCH[5]} skipped in $(cat "$work/shard-$i.time") s"
    passed=$((passed + BASH_REMATCH[3]))
    failed=$((failed + BASH_REMATCH[4]))
    skipped=$((skipped + BASH_REMATCH[5]))
    if [ -n "$listed" ] && [ "$listed" != "${BASH_REMATCH[6]}" ]; then
      echo "shard $i listed ${BASH_REMATCH[6]} tests, another $listed"
      bad=1
    fi
    listed="${BASH_REMATCH[6]}"
  done
  if [ "${listed:-0}" -eq 0 ]; then
    echo "no test was listed"
    grep -h "$armsys_marker listing" -A 40 "$work"/shard-0.log || true
    bad=1
  elif [ "$bad" -eq 0 ] && [ $((passed + failed + skipped)) -ne "$listed" ]; then
    echo "$((passed + failed + skipped)) tests ran of $listed listed"
    bad=1
  fi
  echo "vm: $passed passed, $failed failed, $skipped skipped"
  [ "$bad" -eq 0 ] && [ "$failed" -eq 0 ]
)

armsys_run() (
  set -euo pipefail
  local cc="$1" cwd="$2"; shift 2
  local files=() qemu_args=() envs=() word
  while [ $# -gt 0 ] && [ "$1" != -- ]; do files+=("$1"); shift; done
  [ $# -gt 0 ] || { echo "armsys_run: no -- after the image files" >&2; return 125; }
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do qemu_args+=("$1"); shift; done
  [ $# -gt 0 ] || { echo "armsys_run: no -- before the command" >&2; return 125; }
  shift
  while [ $# -gt 0 ] && [[ "$1" =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do envs+=("$1"); shift; done
  [ $# -gt 0 ] || { echo "armsys_run: no command" >&2; return 125; }
  for word in "$cwd" "$@" "${envs[@]}"; do
    [[ "$word" != *$'\n'* ]] || { echo "armsys_run: a word with a newline" >&2; return 125; }
  done

  local work
  work="$(mktemp -d "${TMPDIR:-/tmp}/armsys.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  armsys_kernel
  armsys_stage "$work/stage" "$cc" "${files[@]}"
  {
    echo mode=run
    echo "program=$1"
    shift
    for word in "$@"; do echo "arg=$word"; done
    echo "cwd=$cwd"
    vm_env_lines
    for word in "${envs[@]}"; do echo "env=$word"; done
  } >"$work/stage/orbalune-vm.conf"
  vm_pack "$work/stage" "$work/image.cpio.gz"

  local log="$work/console.log"
  if ! armsys_boot "$log" "$armsys_marker exit " "$work/image.cpio.gz" "" "${qemu_args[@]}"; then
    echo "the ARM machine gave no exit status; the end of its console:" >&2
    tail -n 40 "$log" >&2
    return 125
  fi
  awk -v m="$armsys_marker" 'index($0, m " exit ") == 1 { exit } p; index($0, m " start ") == 1 { p = 1 }' "$log"
  local exit_line
  exit_line="$(grep "^$armsys_marker exit " "$log" | head -1)"
  case "$exit_line" in
    "$armsys_marker exit status "*) return "${exit_line##* }" ;;
    "$armsys_marker exit signal "*) word="${exit_line#"$armsys_marker exit signal "}"; return $((128 + ${word%% *})) ;;
    *) echo "$exit_line" >&2; return 125 ;;
  esac
)

armsys_device_run() (
  set -euo pipefail
  local cc="$1" program source work folder=/mnt/sd/orbalune
  program="$(realpath -s "$2")" source="$(realpath -s "$3")"
  cross_need_pkgs python3-pil python3-numpy vorbis-tools
  work="$(mktemp -d "${TMPDIR:-/tmp}/armsys-device.XXXXXX")"
  local keep=0
  trap '[ "$keep" -eq 1 ] || rm -rf "$work"' EXIT
  armsys_kernel
  vm_reference "$work/reference"
  armsys_stage "$work/stage" "$cc"
  # The game's folder as on the SD card: the file with data/ and the font beside it.
  mkdir -p "$work/stage$folder"
  ln -s "$program" "$work/stage$folder/orbalune"
  ln -s "$source/data" "$work/stage$folder/data"
  ln -s "$source/future.ttf" "$work/stage$folder/future.ttf"
  {
    echo mode=device
    echo "program=$folder/orbalune"
    echo "cwd=$folder"
    vm_env_lines device
    echo tty=/dev/tty1
    echo buttons=/dev/GPIO
    echo control=/dev/ttyAMA1
    echo report=highscore.dat
  } >"$work/stage/orbalune-vm.conf"
  vm_pack "$work/stage" "$work/image.cpio.gz"
  rm -rf "$work/stage"

  armsys_machine "$work/image.cpio.gz" ""
  cross_log "playing $(basename "$program") in an ARM machine with a screen, sound and buttons"
  local start=$SECONDS status=0
  /usr/bin/python3 "$cross_root/scripts/cross/device-run.py" --work "$work" \
    --reference "$work/reference" --tune "$source/data/menuesound.ogg" --wav "$work/sound.wav" \
    --report highscore.dat --device /dev/fb0 --device /dev/dsp --device /dev/tty0 \
    --device /dev/tty1 --device /dev/GPIO --buttons -- "${armsys_qemu[@]}" -display none -serial stdio \
    -audiodev "wav,id=snd,path=$work/sound.wav" -global pl041.audiodev=snd || status=$?
  cross_log "the device run took $((SECONDS - start)) s"
  if [ "$status" -ne 0 ]; then
    keep=1
    echo "the device run's pictures, console and recording are in $work"
  fi
  return "$status"
)
