# The set-up's one way into apt: scripts/setup.sh and the cross builds' cross_need_pkgs and
# cross_need_arch call apt-get only through apt_get and apt_need. Sourced, not run.
#
# Another apt may be at work: the system's daily apt jobs and unattended upgrades are, in a
# fresh machine's first hour. apt-get install waits for dpkg's locks with
# DPkg::Lock::Timeout, but apt 2.6's update fails at once when the package lists' lock is
# held. So apt_get waits while another process holds the lists' lock or dpkg's, says once
# whom it waits for, and runs apt-get again whenever apt itself says it could not get a lock
# (one may take it between the look and the call), for at most ORBALUNE_APT_WAIT seconds
# (an hour), then fails.
#
# The locks looked at are those of the apt state apt-config reports, so APT_CONFIG points
# the waiting, like apt itself, at another state. apt-get runs through sudo only when not
# root and that state's lists are not ours to write.

# Prints the lock files of the current apt state: the package lists' and dpkg's two.
apt_lock_files() {
  local apt_lists apt_status
  eval "$(apt-config shell apt_lists Dir::State::Lists/d apt_status Dir::State::status/f)"
  echo "${apt_lists%/}/lock"
  echo "$(dirname "$apt_status")/lock-frontend"
  echo "$(dirname "$apt_status")/lock"
}

# Prints "PID FILE" for the first of the given lock files that another process holds, and
# nothing when none is held. It looks with F_GETLK, the test of the fcntl locks apt and
# dpkg take, so looking takes no lock and gets in no one's way. Without Debian's python3
# (a bare machine) it sees nothing, and apt's own refusal is what makes apt_get wait.
# Called from apt_get, with its apt_sudo: dpkg's lock files are root's alone.
apt_lock_holder() {
  [ -x /usr/bin/python3 ] || return 0
  "${apt_sudo[@]}" /usr/bin/python3 -c '
import fcntl, os, struct, sys
for path in sys.argv[1:]:
    try:
        fd = os.open(path, os.O_RDONLY)
    except OSError:
        continue
    # struct flock: type, whence, start, length, pid; room to spare for padding.
    lock = struct.pack("hhqqi", fcntl.F_WRLCK, os.SEEK_SET, 0, 0, 0) + bytes(16)
    kind, _, _, _, pid = struct.unpack_from("hhqqi", fcntl.fcntl(fd, fcntl.F_GETLK, lock))
    if kind != fcntl.F_UNLCK:
        print(pid, path)
        break
' "$@"
}

# Reads apt's error output on standard input; prints "PID FILE" (PID "?" when apt names
# none) and succeeds if apt failed because another process held a lock.
apt_lock_refusal() {
  awk '/^E: Could not get lock / {
         file = $6; sub(/\.$/, "", file); pid = "?"
         if (match($0, /held by process [0-9]+/)) pid = substr($0, RSTART + 16, RLENGTH - 16)
         print pid, file; found = 1; exit
       }
       END { exit !found }'
}

# Names the holder of a "PID FILE" pair, with its process as far as it is known.
apt_holder_name() {
  case "${1%% *}" in
    "?") echo "another apt" ;;
    *) echo "another apt (process ${1%% *})" ;;
  esac
}

# apt_get ARGS...: apt-get ARGS as described above; apt-get's standard output passes
# through, its error output is shown once it ends (unless it is only a lock refusal).
apt_get() {
  local bound="${ORBALUNE_APT_WAIT:-3600}" start=$SECONDS holder said="" err rc left locks
  mapfile -t locks < <(apt_lock_files)
  local apt_sudo=()
  if [ "$(id -u)" -ne 0 ] && [ ! -w "$(dirname "${locks[0]}")" ]; then apt_sudo=(sudo); fi
  while :; do
    holder="$(apt_lock_holder "${locks[@]}")"
    if [ -z "$holder" ]; then
      left=$((bound - (SECONDS - start)))
      rc=0
      { err="$(DEBIAN_FRONTEND=noninteractive "${apt_sudo[@]}" apt-get \
        -o DPkg::Lock::Timeout="$((left > 0 ? left : 0))" "$@" 2>&1 1>&3)"; } 3>&1 || rc=$?
      if [ "$rc" -eq 0 ] || ! holder="$(apt_lock_refusal <<<"$err")"; then
        [ -z "$err" ] || echo "$err" >&2
        return "$rc"
      fi
    fi
    if [ "$holder" != "$said" ]; then
      echo "waiting for $(apt_holder_name "$holder") to let go of ${holder#* } (at most $bound s)" >&2
      said="$holder"
    fi
    if [ $((SECONDS - start)) -ge "$bound" ]; then
      echo "gave up after $bound s: $(apt_holder_name "$holder") still holds ${holder#* };" \
        "run this again once it is done" >&2
      return 1
    fi
    sleep 1
  done
}

# apt_need PACKAGE...: installs those of the Debian packages (pkg or pkg:arch) that are not
# installed yet.
apt_need() {
  local missing=() p
  for p in "$@"; do
    # A package installed for two architectures answers once for each.
    case "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" in
      *"install ok installed"*) ;;
      *) missing+=("$p") ;;
    esac
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "== installing ${missing[*]}" >&2
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
