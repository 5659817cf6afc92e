#!/usr/bin/env bash
# The cross builds' cache (scripts/cross/cache.sh), with stand-in makers in a cache of its
# own in a temporary folder:
#   - two callers of one entry at once: the second says once that it waits, the maker runs
#     once, and both get the finished entry;
#   - a maker that fails stops at its first failing command and leaves no entry (nor work
#     folder); a maker killed half-way leaves nothing that counts; the next call makes the
#     entry anew;
#   - pruning, once an entry of a new key is made, removes the other entries of the name
#     that no one holds, passes over one a process uses and one being made, and removes
#     them once they are let go; another name that begins alike is not touched.
# Every step waits for a line on a pipe or for a process to end, none for a time.
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp="$(mktemp -d)"
export ORBALUNE_CROSS_CACHE="$tmp/cache"
. scripts/cross/common.sh

pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "cache-entry: FAILED: $*" >&2; exit 1; }

k1=1111111111111111 k2=2222222222222222 k3=3333333333333333 k4=4444444444444444
k5=5555555555555555
made_count() { grep -c "^$1\$" "$tmp/makes" || true; }
: >"$tmp/makes"

# The stand-in maker: DIR TAG [HOLD]. Counts itself, fills DIR, and with HOLD says
# "making TAG" on the pipe HOLD.in and waits for a line on HOLD.out before it finishes.
stand_in() {
  echo "$2" >>"$tmp/makes"
  echo "$2" >"$1/made"
  if [ -n "${3:-}" ]; then
    echo "making $2" >"$3.in"
    read -r _ <"$3.out"
  fi
  echo done >>"$1/made"
}
# A maker that fails half-way; errexit must stop it at the failure.
failing() {
  echo half >"$1/made"
  false
  echo "ran on after a failure" >"$tmp/ran-on"
}
# A maker whose build is killed half-way, as by a power cut: it kills its caller CALLER
# and itself.
dying() {
  echo half >"$1/made"
  kill -KILL "$2" "$BASHPID"
}

# A caller in the background: call_in_background LABEL NAME KEY MAKER ARGS... calls
# cross_entry NAME KEY MAKER ARGS..., prints the entry's contents to LABEL.out and holds
# the entry until a line comes on the pipe LABEL.let-go. Sets bg_pid, and bg_err to a file
# descriptor open on its error output.
call_in_background() {
  local label="$1"; shift
  mkfifo "$tmp/$label.err" "$tmp/$label.let-go"
  (
    cross_entry "$@"
    cat "$cross_entry_dir/made"
    read -r _ <"$tmp/$label.let-go"
  ) >"$tmp/$label.out" 2>"$tmp/$label.err" &
  bg_pid=$!
  pids+=("$bg_pid")
  exec {bg_err}<"$tmp/$label.err"
}

# Reads the pipe FD until a line starting with WORDS; fails if the pipe ends first.
wait_for_line() {
  local fd="$1" words="$2" line
  while IFS= read -r line <&"$fd"; do
    case "$line" in "$words"*) return 0 ;; esac
  done
  fail "no line '$words...' came"
}

entry_made() { [ -d "$cross_cache/$1" ] && [ ! -L "$cross_cache/$1" ]; }
entry_gone() { [ ! -e "$cross_cache/$1" ] && [ ! -L "$cross_cache/$1" ] && [ ! -e "$cross_cache/$1.work" ]; }

# A name that begins like the one under test, which pruning must leave alone.
(cross_entry demo-x "$k2" stand_in other) 2>/dev/null

# --- Two callers of one entry at once.
mkfifo "$tmp/hold.in" "$tmp/hold.out"
call_in_background first demo "$k1" stand_in first "$tmp/hold"
first=$bg_pid first_err=$bg_err
read -r line <"$tmp/hold.in"
[ "$line" = "making first" ] || fail "the first maker said '$line'"
call_in_background second demo "$k1" stand_in second
second=$bg_pid second_err=$bg_err
wait_for_line "$second_err" "== waiting for another build to let go of demo-$k1"
entry_made "demo-$k1" && fail "the entry counted as made while its maker was still at work"
kill -0 "$second" 2>/dev/null || fail "the second caller ended while the entry was being made"
echo go >"$tmp/hold.out"
wait_for_line "$first_err" "== demo-$k1 made in"
echo go >"$tmp/second.let-go"
rest="$(cat <&"$second_err")"
wait "$second" || fail "the second caller failed: $rest"
case "$rest" in *"waiting for"*) fail "the second caller said more than once that it waits: $rest" ;; esac
[ "$(cat "$tmp/second.out")" = "first"$'\n'"done" ] ||
  fail "the second caller found '$(cat "$tmp/second.out")', not the first one's entry"
[ "$(made_count first)" -eq 1 ] && [ "$(made_count second)" -eq 0 ] ||
  fail "the entry was made $(wc -l <"$tmp/makes") times: $(tr '\n' ' ' <"$tmp/makes")"
entry_made "demo-$k1" || fail "demo-$k1 is not in the cache"
echo "cache-entry: two callers at once: one made the entry, the other waited and got it"

# --- A failing maker, then a maker killed half-way.
set +e
(cross_entry demo "$k2" failing) 2>"$tmp/failing.err"
rc=$?
set -e
[ "$rc" -ne 0 ] || fail "a failing maker was taken as a success"
[ ! -e "$tmp/ran-on" ] || fail "the maker ran on after a failing command"
entry_gone "demo-$k2" || fail "a failed maker left something: $(ls "$cross_cache")"
(cross_entry demo "$k2" stand_in again) 2>/dev/null
[ "$(made_count again)" -eq 1 ] && [ "$(cat "$cross_cache/demo-$k2/made")" = "again"$'\n'"done" ] ||
  fail "the entry was not made anew after a failed maker"

# (The braces keep the shell's report of the killed job quiet.)
set +e
{ (caller=$BASHPID; cross_entry demo "$k3" dying "$caller"); } 2>/dev/null
rc=$?
set -e
[ "$rc" -eq 137 ] || fail "the dying maker's caller ended with $rc"
[ -L "$cross_cache/demo-$k3" ] && [ -e "$cross_cache/demo-$k3.work" ] ||
  fail "the killed maker left no half-made entry to try with: $(ls "$cross_cache")"
entry_made "demo-$k3" && fail "a maker killed half-way left an entry that counts as made"
(cross_entry demo "$k3" stand_in anew) 2>/dev/null
[ "$(made_count anew)" -eq 1 ] && [ "$(cat "$cross_cache/demo-$k3/made")" = "anew"$'\n'"done" ] &&
  [ ! -e "$cross_cache/demo-$k3.work" ] || fail "the entry was not made anew after a killed maker"
echo "cache-entry: failed and killed makers left nothing that counts; the next call made the entry"

# --- Pruning. demo-k1 is held by the first caller, still waiting to let go; demo-k5 is
# held half-made by its maker; demo-k3 is held by no one (nor is demo-k2, which the call
# that made demo-k3 removed). This shell holds demo-k4 from here on.
call_in_background slow demo "$k5" stand_in slow "$tmp/hold"
slow=$bg_pid slow_err=$bg_err
read -r line <"$tmp/hold.in"
[ "$line" = "making slow" ] || fail "the slow maker said '$line'"
cross_entry demo "$k4" stand_in newest 2>/dev/null
entry_made "demo-$k4" || fail "demo-$k4 was not made"
entry_gone "demo-$k2" && entry_gone "demo-$k3" && [ ! -e "$cross_cache/demo-$k3.lock" ] &&
  [ ! -e "$cross_cache/demo-$k3.making" ] ||
  fail "entries no one held were not removed: $(ls "$cross_cache")"
entry_made "demo-$k1" || fail "an entry in use was removed: $(ls "$cross_cache")"
[ -e "$cross_cache/demo-$k5.work" ] || fail "an entry being made was removed: $(ls "$cross_cache")"
entry_made "demo-x-$k2" || fail "pruning demo removed demo-x"
echo go >"$tmp/hold.out"
wait_for_line "$slow_err" "== demo-$k5 made in"
entry_made "demo-$k5" || fail "the slow maker did not finish its entry while another was pruned"
echo go >"$tmp/first.let-go"
echo go >"$tmp/slow.let-go"
wait "$first" || fail "the first caller failed"
wait "$slow" || fail "the slow caller failed"
[ "$(cat "$tmp/first.out")" = "first"$'\n'"done" ] || fail "the first caller found '$(cat "$tmp/first.out")'"
cross_entry demo "$k4" stand_in newest-again 2>/dev/null
[ "$(made_count newest-again)" -eq 0 ] || fail "a made entry was made again"
entry_gone "demo-$k1" && entry_gone "demo-$k5" && [ ! -e "$cross_cache/demo-$k1.lock" ] &&
  [ ! -e "$cross_cache/demo-$k5.making" ] ||
  fail "entries let go of were not removed: $(ls "$cross_cache")"
entry_made "demo-$k4" && entry_made "demo-x-$k2" || fail "pruning removed the wrong entries: $(ls "$cross_cache")"
echo "cache-entry: pruning passed over the entries in use and being made, then removed them"

rc=0
(cross_entry demo not-a-key stand_in bad) 2>/dev/null || rc=$?
[ "$rc" -ne 0 ] || fail "a key that is not 16 hex digits was taken"
echo "cache-entry: a key that is not 16 hex digits is refused"
