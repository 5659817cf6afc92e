#!/usr/bin/env bash
# Plays the real program in a real X window (Xvfb), as a player would: menu, Start, some
# play, Escape, Quit. Checks what is on screen, the exit status, the highscore file and the
# output. Every step waits for something the window shows, never for a stretch of time,
# so a slow or busy machine reaches the same verdict. Usage: scripts/window-test.sh [path/to/orbalune]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/orbalune}"
python=/usr/bin/python3
watcher=scripts/window-pointer.py
# Only so a broken program cannot hang CI; no slow machine needs minutes for one step.
bound=300

skip() { echo "window test skipped: $*"; exit 0; }
for tool in Xvfb xdotool "$python"; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
"$python" -c 'import numpy, PIL' 2>/dev/null || skip "python3-numpy or python3-pil is not installed"

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  # The game takes no close request, so it is killed outright.
  if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "window test FAILED: $*"; exit 1; }

# Xvfb takes a display number nobody holds and names it on the pipe once it accepts
# clients; a second run at the same time gets another one.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
read -r -t "$bound" display <"$work/displayfd" || true
[ -n "$display" ] || fail "Xvfb could not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display"

mkdir -p "$work/home"
: >"$work/out.log"
# A real video driver this time (the test command selects the dummy one for the suites).
env -u SDL_VIDEODRIVER HOME="$work/home" SDL_AUDIODRIVER=dummy "$game" >"$work/out.log" 2>"$work/err.log" &
game_pid=$!

running() {
  local stat
  stat=$(cat "/proc/$game_pid/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}
ended() {
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  fail "the game ended $1 with status $status; its errors: $(cat "$work/err.log")"
}

# The second line comes after the window has been opened and named.
deadline=$((SECONDS + bound))
until grep -qx 'lade Grafik...' "$work/out.log"; do
  running || ended "before its window was ready"
  [ "$SECONDS" -lt "$deadline" ] || fail "the game printed no loading lines"
  sleep 0.1
done
win=""
until [ -n "$win" ]; do
  win=$(xdotool search --name '^DURERADURi orbalune$' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  running || ended "before its window was found"
  [ "$SECONDS" -lt "$deadline" ] || fail "no window named DURERADURi orbalune"
  sleep 0.1
done
xdotool windowfocus "$win"

code=0
px=""
py=""
# Where the pointer was last seen, for messages.
at() { printf '%s' "$px${py:+ $py}"; }
# Runs the watcher; its output goes to $work/seen, its exit status to code.
watch() {
  code=0
  "$python" "$watcher" --window "$win" --pid "$game_pid" "$@" >"$work/seen" || code=$?
}
# After watch: the game's end or the watcher's failure fails the test.
checked() {
  case $code in
    0) ;;
    3) ended "while $1" ;;
    *) fail "$1: $(cat "$work/seen")" ;;
  esac
}
# Waits through the watcher for what the window shows; the pointer's place in the last
# look lands in px, py ("none" if it was not seen). Returns 4 when the --miss condition
# came first.
see() {
  local what=$1
  shift
  watch wait "$@"
  read -r px py <"$work/seen" || true
  case $code in
    0) ;;
    4) return 4 ;;
    5) fail "$what: not seen within $bound seconds (pointer last at $(at))" ;;
    *) checked "$what" ;;
  esac
}
# Holds KEY until the pointer is seen where the conditions say. It may go on a few frames
# after that, until the game reads the release.
hold_until() {
  local key=$1
  shift
  xdotool keydown "$key"
  see "moving the pointer with $key to $*" "$@"
  xdotool keyup "$key"
}
in_column() { [ "$px" -gt 97 ] && [ "$px" -lt 222 ]; }
# All four buttons share one column, 97 < x < 222, so nothing acts outside it. With fire
# released, the pointer is brought into it.
into_column() {
  if [ "$px" -le 97 ]; then hold_until Right 'x>=100'; fi
  if [ "$px" -ge 222 ]; then hold_until Left 'x<=220'; fi
}

# The first frame is the menu's, which draws the pointer at its starting place.
see "waiting for the menu" --lit --save "$work/menu.png"
[ "$px $py" = "160 120" ] || fail "the menu's first frame has its pointer at $(at), not at 160 120"

# Start (25 < y < 50) is the top button. From the top edge, with fire held, the pointer
# moving down meets Start before anything else, however many frames pass between two looks.
# The keys of one xdotool call arrive in order, so fire is held by the first step down
# and the earlier keys are released by then. Outside the column the pointer meets nothing
# and passes below Start; then it goes round again.
deadline=$((SECONDS + bound))
while :; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the pointer never reached Start"
  hold_until Up 'y<=0'
  if ! in_column; then into_column; continue; fi
  xdotool keydown space keydown Down
  see "pressing Start" --gone --miss 'y>=50' && break
  xdotool keyup Down keyup space
done

# The game runs: fire held and the ship moving; it must change on screen.
xdotool keyup Down keydown Right
watch shot "$work/play1.png"
checked "playing"
watch wait-change "$work/play1.png" 500 "$work/play2.png"
checked "the game did not move"
xdotool keyup Right keyup space
watch differ "$work/menu.png" "$work/play2.png"
checked "comparing the menu with the game"
[ "$(cat "$work/seen")" -gt 0 ] || fail "still the menu after Start"
watch locate "$work/play2.png"
checked "looking at the game"
[ "$(cat "$work/seen")" = none ] || fail "still the menu's pointer after Start"

# Escape raises the menu; the pointer shows where the ship was. Fire is released first.
xdotool key Escape
see "waiting for the menu after Escape"

# Quit (205 < y < 230) is the bottom button: the same from the bottom edge, moving up.
# The game's end is what is waited for; a pointer that passes above Quit missed the column.
deadline=$((SECONDS + bound))
while :; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the pointer never reached Quit"
  [ "$py" -ge 230 ] || hold_until Down 'y>=230'
  if ! in_column; then into_column; continue; fi
  xdotool keydown space keydown Up
  watch wait --end --miss 'y<=205'
  read -r px py <"$work/seen" || true
  [ "$code" -eq 3 ] && break
  [ "$code" -eq 4 ] || fail "pressing Quit: the game did not end (pointer last at $(at))"
  xdotool keyup Up keyup space
done

status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "exit status $status; its errors: $(cat "$work/err.log")"
file="$work/home/.orbalune/highscore.dat"
[ -f "$file" ] || fail "no highscore file"
[ "$(wc -l <"$file")" -eq 14 ] || fail "the highscore file has $(wc -l <"$file") lines"
[ "$(cat "$work/out.log")" = $'lade Musik...\nlade Grafik...' ] || fail "unexpected output: $(cat "$work/out.log")"
echo "window test passed"
