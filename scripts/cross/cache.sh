# The cross builds' cache: every entry they keep outside the clone (a toolchain stage, a
# library root, a shim, a machine's kernel, files out of a package) is found or made
# through cross_entry, so that several builds at once, in one clone or in several at other
# commits, share it safely. Sourced by common.sh, not run; needs cross_cache and cross_log.
#
#   cross_entry NAME KEY MAKER ARGS...
#       Sets cross_entry_dir to the entry $cross_cache/NAME-KEY (KEY: 16 hex digits, as
#       cross_key prints them), made first if it is missing: MAKER DIR ARGS... runs in a
#       subshell with errexit on, in an empty scratch folder of its own, and fills the
#       empty folder DIR. DIR is the entry's own path, so paths written into the entry
#       (a toolchain's prefix, say) hold once it is in place. From then on the entry is in
#       use by this process until it ends. Then the other entries of NAME (other keys) that
#       no build uses are removed. Fails, leaving nothing of the entry behind, when MAKER
#       does. Call it as a plain command (not in $(...), behind || or in an if), so that
#       errexit holds in MAKER and the use lasts.
#
# How it holds up, with a lock file per entry, NAME-KEY.lock, taken with flock(1):
#   - An entry is made under the exclusive lock, in its work folder NAME-KEY.work; until
#     MAKER is done, NAME-KEY is only a link into that folder, and then the finished folder
#     is moved into its place. Only a folder counts as made, so a maker that was killed
#     leaves nothing that counts: the next maker removes its link and work folder and
#     begins again.
#   - A build that uses an entry holds the shared lock on it while it runs (an open file
#     descriptor, closed when the process ends), so no one makes or removes the entry under
#     it. A second build that needs an entry being made waits for the exclusive lock to go,
#     saying once whom it waits for, and then finds the entry made.
#   - Removing an entry takes its exclusive lock without waiting, so an entry that a build
#     uses or makes is passed over, and removed by a later call once no one holds it. The
#     lock file goes with the entry; a build that opened it before then finds that it
#     holds a lock on a file no longer in the cache, and opens the new one.

# cross_lock FILE MODE: opens FILE (made if missing) and takes flock MODE (-s or -x) on it,
# saying once per cross_entry (through its local said) what it waits for; retries when
# the file was removed while it waited. Sets cross_lock_fd.
cross_lock() {
  local file="$1" mode="$2" fd
  while :; do
    exec {fd}>>"$file"
    if ! flock -n "$mode" "$fd"; then
      if [ -z "${said:-}" ]; then
        cross_log "waiting for another build to let go of $(basename "${file%.lock}")"
        said=1
      fi
      flock "$mode" "$fd"
    fi
    if [ "$file" -ef "/dev/fd/$fd" ]; then
      cross_lock_fd="$fd"
      return 0
    fi
    exec {fd}>&-
  done
}

cross_entry() {
  local name="$1" key="$2" maker="$3"; shift 3
  if [[ ! "$key" =~ ^[0-9a-f]{16}$ ]]; then
    echo "cross_entry: the key of $name is not 16 hex digits: '$key'" >&2
    return 1
  fi
  local entry="$cross_cache/$name-$key" said="" fd status errexit start
  cross_lock "$entry.lock" -s
  fd="$cross_lock_fd"
  while [ ! -d "$entry" ] || [ -L "$entry" ]; do
    exec {fd}>&-
    cross_lock "$entry.lock" -x
    fd="$cross_lock_fd"
    if [ ! -d "$entry" ] || [ -L "$entry" ]; then
      rm -rf "$entry" "$entry.work"
      mkdir -p "$entry.work/out" "$entry.work/scratch"
      ln -s "$name-$key.work/out" "$entry"
      cross_log "making $name-$key"
      start=$SECONDS
      errexit=0
      [[ $- != *e* ]] || errexit=1
      set +e
      (set -e; cd "$entry.work/scratch"; "$maker" "$entry" "$@")
      status=$?
      [ "$errexit" -eq 0 ] || set -e
      if [ "$status" -ne 0 ]; then
        rm -rf "$entry" "$entry.work" "$entry.lock"
        exec {fd}>&-
        cross_log "making $name-$key failed"
        return "$status"
      fi
      rm "$entry"
      mv "$entry.work/out" "$entry"
      rm -rf "$entry.work"
      cross_log "$name-$key made in $((SECONDS - start)) s"
    fi
    # From exclusive to shared in one step: no one can remove the entry in between.
    flock -s "$fd"
  done
  cross_entry_dir="$entry"
  cross_prune "$name" "$key"
}

# cross_prune NAME KEY: removes the entries of NAME other than NAME-KEY, with their work
# folders and lock files, except those that a build holds.
cross_prune() {
  local name="$1" keep="$2" path rest other fd seen=" $2 "
  for path in "$cross_cache/$name"-*; do
    rest="${path##*/}"
    rest="${rest#"$name"-}"
    [[ "$rest" =~ ^([0-9a-f]{16})(\.lock|\.work)?$ ]] || continue
    other="${BASH_REMATCH[1]}"
    [[ "$seen" != *" $other "* ]] || continue
    seen+="$other "
    exec {fd}>>"$cross_cache/$name-$other.lock"
    if flock -n -x "$fd" && [ "$cross_cache/$name-$other.lock" -ef "/dev/fd/$fd" ]; then
      rm -rf "$cross_cache/$name-$other" "$cross_cache/$name-$other.work"
      rm -f "$cross_cache/$name-$other.lock"
    fi
    exec {fd}>&-
  done
}
