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
#       no build uses are removed. Fails, leaving no entry and no work folder behind, when
#       MAKER does. Call it as a plain command (not in $(...), behind || or in an if), so
#       that errexit holds in MAKER and the use lasts.
#
# How it holds up, with two lock files per entry, taken with flock(1):
#   - NAME-KEY.making, held exclusive by the build that makes the entry. The entry is made
#     in its work folder NAME-KEY.work; until MAKER is done, NAME-KEY is only a link into
#     that folder, and then the finished folder is moved into its place. Only a folder
#     counts as made, so a maker that was killed leaves nothing that counts: the next
#     maker removes its link and work folder and begins again. A second build that needs
#     the entry meanwhile waits for this lock, saying once whom it waits for, and then
#     finds the entry made.
#   - NAME-KEY.lock, held shared by every build that uses the entry (or makes it, or waits
#     to), for as long as that build runs: an open file descriptor, closed when the
#     process ends. Removing an entry takes both locks exclusive without waiting, so an
#     entry that a build uses or makes is passed over, and removed by a later call once no
#     one holds it. The lock files go with the entry; a build that opened one before then
#     finds that it holds a lock on a file no longer in the cache, and opens the new one.
#   So a build waits long only for the one making an entry, never for those using it:
#   the shared lock is refused only while a prune holds it, for a moment.

# cross_lock FILE MODE: opens FILE (made if missing) and takes flock MODE (-s or -x) on it,
# saying once per cross_entry (through its local said) what it waits for; retries when
# the file was removed while it waited. Sets cross_lock_fd.
cross_lock() {
  local file="$1" mode="$2" fd
  while :; do
    exec {fd}>>"$file"
    if ! flock -n "$mode" "$fd"; then
      if [ -z "${said:-}" ]; then
        cross_log "waiting for another build to let go of $(basename "${file%.*}")"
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

# Whether the entry ENTRY is made: a folder, not a link into a work folder.
cross_made() { [ -d "$1" ] && [ ! -L "$1" ]; }

cross_entry() {
  local name="$1" key="$2" maker="$3"; shift 3
  if [[ ! "$key" =~ ^[0-9a-f]{16}$ ]]; then
    echo "cross_entry: the key of $name is not 16 hex digits: '$key'" >&2
    return 1
  fi
  local entry="$cross_cache/$name-$key" said="" making status errexit start
  cross_lock "$entry.lock" -s
  if ! cross_made "$entry"; then
    cross_lock "$entry.making" -x
    making="$cross_lock_fd"
    if ! cross_made "$entry"; then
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
        rm -rf "$entry" "$entry.work"
        exec {making}>&-
        cross_log "making $name-$key failed"
        return "$status"
      fi
      rm "$entry"
      mv "$entry.work/out" "$entry"
      rm -rf "$entry.work"
      cross_log "$name-$key made in $((SECONDS - start)) s"
    fi
    exec {making}>&-
  fi
  cross_entry_dir="$entry"
  cross_prune "$name" "$key"
}

# cross_prune NAME KEY: removes the entries of NAME other than NAME-KEY, with their work
# folders and lock files, except those that a build holds.
cross_prune() {
  local name="$1" keep="$2" path rest other use making seen=" $2 "
  for path in "$cross_cache/$name"-*; do
    rest="${path##*/}"
    rest="${rest#"$name"-}"
    [[ "$rest" =~ ^([0-9a-f]{16})(\.lock|\.making|\.work)?$ ]] || continue
    other="$cross_cache/$name-${BASH_REMATCH[1]}"
    [[ "$seen" != *" ${BASH_REMATCH[1]} "* ]] || continue
    seen+="${BASH_REMATCH[1]} "
    exec {making}>>"$other.making" {use}>>"$other.lock"
    if flock -n -x "$making" && [ "$other.making" -ef "/dev/fd/$making" ] &&
      flock -n -x "$use" && [ "$other.lock" -ef "/dev/fd/$use" ]; then
      rm -rf "$other" "$other.work"
      rm -f "$other.lock" "$other.making"
    fi
    exec {making}>&- {use}>&-
  done
}
