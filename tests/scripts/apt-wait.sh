#!/usr/bin/env bash
# The set-up's apt calls wait for another apt instead of failing (scripts/apt.sh). Runs
# against a private apt state in a temporary folder, pointed at with APT_CONFIG, with a
# local file: repository, so neither the machine's own apt nor the network is touched.
#   - Another process holds one of the state's locks the way apt and dpkg do (an fcntl
#     write lock): the update says once whom it waits for and goes on waiting, then
#     succeeds once the lock is freed, having really read the repository.
#   - A lock that is never freed, with the bound set to a second: it gives up, saying why.
#   - apt-get itself refusing for a lock (as when another apt takes it between the look
#     and the call) is retried; any other failure is not.
# Every step waits for a line or an exit, none for a time.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/apt.sh

tmp="$(mktemp -d)"
locker=""
cleanup() {
  if [ -n "$locker" ]; then kill "$locker" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "apt-wait: FAILED: $*" >&2; exit 1; }

# The repository: one package, listed by hand; update only reads the list.
mkdir -p "$tmp/repo" "$tmp/state/lists/partial" "$tmp/state/cache/archives/partial" "$tmp/state/dpkg"
printf '%s\n' "Package: orbalune-apt-wait" "Version: 1.2.3" "Architecture: all" \
  "Filename: ./orbalune-apt-wait_1.2.3_all.deb" "Size: 1" "Description: test" "" >"$tmp/repo/Packages"
: >"$tmp/state/dpkg/status"
echo "deb [trusted=yes] file:$tmp/repo ./" >"$tmp/sources.list"
# The machine's apt.conf.d is still read: its update hooks are for its own state.
cat >"$tmp/apt.conf" <<EOF
Dir::State::Lists "$tmp/state/lists";
Dir::State::status "$tmp/state/dpkg/status";
Dir::Cache "$tmp/state/cache";
Dir::Etc::SourceList "$tmp/sources.list";
Dir::Etc::SourceParts "/nonexistent";
APT::Sandbox::User "$(id -un)";
#clear APT::Update::Pre-Invoke;
#clear APT::Update::Post-Invoke;
#clear APT::Update::Post-Invoke-Success;
EOF
export APT_CONFIG="$tmp/apt.conf"

# Holds an fcntl write lock on FILE, as apt and dpkg do, until killed; returns once held,
# with its pid in locker.
mkfifo "$tmp/held"
hold_lock() {
  /usr/bin/python3 -c '
import fcntl, signal, sys
f = open(sys.argv[1], "a")
fcntl.lockf(f, fcntl.LOCK_EX)
print("held", flush=True)
signal.pause()' "$1" >"$tmp/held" &
  locker=$!
  local line
  read -r line <"$tmp/held" || fail "the lock holder did not take $1"
}

free_lock() {
  kill "$locker"
  wait "$locker" 2>/dev/null || true
  locker=""
}

mkfifo "$tmp/err"
for lock in "$tmp/state/lists/lock" "$tmp/state/dpkg/lock-frontend" "$tmp/state/dpkg/lock"; do
  rm -f "$tmp/state/lists/"*Packages*
  hold_lock "$lock"
  (apt_get update -qq) 2>"$tmp/err" &
  update=$!
  exec {err}<"$tmp/err"
  waiting=""
  while IFS= read -r line <&"$err"; do
    case "$line" in "waiting for "*) waiting="$line"; break ;; esac
  done
  [ "$waiting" = "waiting for another apt (process $locker) to let go of $lock (at most 3600 s)" ] ||
    fail "update did not say it waits for process $locker on $lock: '$waiting'"
  kill -0 "$update" 2>/dev/null || fail "update ended while $lock was held"
  holder=$locker
  free_lock
  rest="$(cat <&"$err")"
  exec {err}<&-
  rc=0
  wait "$update" || rc=$?
  [ "$rc" -eq 0 ] || fail "update failed after $lock was freed ($rc): $rest"
  case "$rest" in *"waiting for"*) fail "update said more than once that it waits: $rest" ;; esac
  grep -q "Candidate: 1.2.3" <<<"$(apt-cache policy orbalune-apt-wait)" ||
    fail "update did not read the repository after $lock was freed"
  echo "apt-wait: update waited for $lock held by process $holder, then succeeded"
done

# The bound: a lock that is never freed.
hold_lock "$tmp/state/lists/lock"
rc=0
out="$(ORBALUNE_APT_WAIT=1 apt_get update -qq 2>&1)" || rc=$?
free_lock
[ "$rc" -ne 0 ] || fail "update succeeded while the lists' lock stayed held"
grep -qx "gave up after 1 s: another apt (process [0-9]*) still holds $tmp/state/lists/lock; run this again once it is done" \
  <<<"$out" || fail "no clear message on giving up: $out"
echo "apt-wait: gave up after the bound while the lock stayed held"

# apt-get's own refusals, from a stand-in apt-get that fails N times with OUTPUT, then
# succeeds: | N | OUTPUT | exit status | runs | what the error output must hold |
refused="E: Could not get lock $tmp/state/lists/lock. It is held by process 4242 (apt-get)
E: Unable to lock directory $tmp/state/lists/"
other="E: Unable to locate package orbalune-nowhere"
mkdir "$tmp/bin"
cat >"$tmp/bin/apt-get" <<'EOF'
#!/usr/bin/env bash
runs=$(($(cat "$FAKE_RUNS") + 1))
echo "$runs" >"$FAKE_RUNS"
if [ "$runs" -le "$FAKE_FAILS" ]; then echo "$FAKE_OUTPUT" >&2; exit 100; fi
EOF
chmod +x "$tmp/bin/apt-get"
check_refusal() {
  local fails="$1" output="$2" want_rc="$3" want_runs="$4" want="$5" rc=0 out
  echo 0 >"$tmp/runs"
  out="$(PATH="$tmp/bin:$PATH" FAKE_RUNS="$tmp/runs" FAKE_FAILS="$fails" FAKE_OUTPUT="$output" \
    apt_get update -qq 2>&1)" || rc=$?
  [ "$rc" -eq "$want_rc" ] && [ "$(cat "$tmp/runs")" -eq "$want_runs" ] && grep -qxF "$want" <<<"$out" ||
    fail "after $fails refusals '$output': exit $rc, $(cat "$tmp/runs") runs, output: $out"
  if [ "$(grep -c "^waiting for" <<<"$out")" -gt 1 ]; then fail "said more than once that it waits: $out"; fi
  echo "apt-wait: $fails x '${output%%$'\n'*}': exit $rc after $want_runs runs"
}
check_refusal 2 "$refused" 0 3 "waiting for another apt (process 4242) to let go of $tmp/state/lists/lock (at most 3600 s)"
check_refusal 1 "E: Could not get lock $tmp/state/dpkg/lock-frontend - open (11: Resource temporarily unavailable)" \
  0 2 "waiting for another apt to let go of $tmp/state/dpkg/lock-frontend (at most 3600 s)"
check_refusal 1 "$other" 100 1 "$other"
