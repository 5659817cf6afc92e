#!/usr/bin/env bash
# Plays the real program in a real X window (Xvfb), as a player would: menu, Start, a few
# seconds of play, Escape, Quit. Checks what is on screen, the exit status and the
# highscore file. Usage: scripts/window-test.sh [path/to/orbalune]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/orbalune}"

for tool in Xvfb xdotool import compare; do
  if ! command -v "$tool" >/dev/null; then
    echo "window test skipped: $tool is not installed"; exit 0
  fi
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number.
display=""
for n in $(seq 91 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "window test skipped: no free X display"; exit 0; }
Xvfb "$display" -screen 0 640x480x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
if ! xdotool getmouselocation >/dev/null 2>&1; then
  echo "window test skipped: Xvfb could not start"; cat "$work/xvfb.log"; exit 0
fi

fail() { echo "window test FAILED: $*"; exit 1; }
shot() { import -window root "$work/$1.png"; }
# Mean brightness of a screenshot, 0 to 1.
brightness() { convert "$work/$1.png" -colorspace gray -format '%[fx:mean]' info:; }
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.1; }

mkdir -p "$work/home"
# A real video driver this time (the test command selects the dummy one for the suites).
env -u SDL_VIDEODRIVER HOME="$work/home" SDL_AUDIODRIVER=dummy "$game" >"$work/out.log" 2>"$work/err.log" &
game_pid=$!
timeout 20 xdotool search --sync --name "DURERADURi orbalune" >/dev/null || fail "no window"
sleep 1.5

shot menu
awk -v b="$(brightness menu)" 'BEGIN { exit !(b > 0.01) }' || fail "the menu is black"

# The pointer starts at (160, 120). Up to the top edge, then a few frames down onto Start
# (97 < x < 222, 25 < y < 50).
hold Up 2.5
hold Down 0.35
xdotool keydown space
sleep 0.5
xdotool keydown Right
sleep 0.6
xdotool keyup Right
sleep 0.5
shot play1
sleep 1
shot play2
xdotool keyup space
diff_pixels=$(compare -metric AE "$work/play1.png" "$work/play2.png" null: 2>&1 || true)
[ "${diff_pixels%%.*}" -gt 500 ] 2>/dev/null || fail "the game did not move ($diff_pixels pixels differ)"
if compare -metric AE "$work/menu.png" "$work/play2.png" null: >/dev/null 2>&1; then
  fail "still the menu after Start"
fi

hold Escape 0.1
# Down to the bottom edge, left to the left edge, then onto Quit (97 < x < 222, 205 < y < 230).
hold Down 2.5
hold Left 3
hold Right 1.5
hold Up 0.2
hold space 0.3

for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then fail "Quit did not end the program"; fi
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
file="$work/home/.orbalune/highscore.dat"
[ -f "$file" ] || fail "no highscore file"
[ "$(wc -l <"$file")" -eq 14 ] || fail "the highscore file has $(wc -l <"$file") lines"
[ "$(cat "$work/out.log")" = $'lade Musik...\nlade Grafik...' ] || fail "unexpected output: $(cat "$work/out.log")"
echo "window test passed"
