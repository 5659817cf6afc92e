# Which kernel orbalune-mips and orbalune-mips32r2 need: every system call they can make,
# held against the MIPS o32 call table of Linux 2.6.24, the original Dingux's kernel
# (uclibc-ng/mipsel/linux-2.6.24-syscalls.txt). Sourced after uclibc-toolchain.sh
# (uct_triplet), not run. The toolchain's kernel headers are cut to the same table
# (uct_headers), so uClibc-ng compiles in no later call; this proves what came out.
#   - mips_check_program FILE reads the disassembly: the number of every `syscall`
#     instruction is an immediate loaded into $v0 on the straight way to it, and in the
#     table. A number that is not such an immediate is allowed only in the functions of
#     mips_indirect, reached only from the places named there. Code that no test reaches
#     is checked too.
#   - mips_strace_suite DIR runs the suite of the build in DIR under qemu-mipsel with every
#     call logged, the real program's starts, games and Quit included (they go through the
#     same emulator), and checks each call made against the same lists: this covers the
#     numbers taken at run time, as far as the suite reaches.
#   - mips_check_refuses proves the program check first: small programs with one fault
#     each must be refused, and one without a fault must pass.
# mips_check_build DIR does all three for the build in DIR.
#
# Places are functions, as the symbol table names them, and the functions that refer to
# them (call, jump, or take their address) as shell patterns: "SITE > CALLERS > ...", each
# level the only functions allowed to refer to the one before. Names at one address are
# all tried, uClibc-ng's __GI_ prefix taken off.

mips_syscalls="$cross_root/scripts/cross/uclibc-ng/mipsel/linux-2.6.24-syscalls.txt"

# Sites that take the number at run time: "PLACES".
#   - syscall() takes it from its caller: libstdc++'s guard of static locals, whose
#     only call is futex.
#   - NPTL's set*id broadcast (__nptl_setxid) and its signal handler, which has no symbol
#     of its own and so goes under the name before it (__nptl_death_event), run the call
#     that a set*id function hands over: none of them is in the files, so __nptl_setxid
#     must have no callers at all.
mips_indirect=(
  "syscall > __cxa_guard_acquire __cxa_guard_release __cxa_guard_abort"
  "__nptl_setxid >"
  "__nptl_death_event"
)

# Prints one line per `syscall` instruction of a disassembly: "FUNCTION ADDRESS NUMBER",
# NUMBER being "?" where no immediate reaches $v0 for certain. Walking back from the
# instruction, the number is the first write to $v0; the walk gives up at the function's
# start, at an address some branch jumps to, at a call or an unconditional jump (what
# runs before it does not fall through to here), at another syscall, and when the write
# sits in a delay slot other than a plain conditional branch's.
mips_syscall_sites() {
  awk -F'\t' '
    function branch_kind(m) {
      if (m ~ /^(jal|jalr|jalr\.hb|jalx|bal|bgezal|bltzal|bgezall|bltzall)$/) return "call"
      if (m ~ /^(j|jr|jr\.hb|b|eret|deret)$/) return "jump"
      if (m ~ /^b(eq|ne|lez|gtz|ltz|gez|eqz|nez|c1t|c1f)l$/) return "likely"
      if (m ~ /^b(eq|ne|lez|gtz|ltz|gez|eqz|nez|c1t|c1f)$/) return "cond"
      return ""
    }
    # Anything with $v0 first writes it, but stores, branches, moves to other units and
    # traps, which only read it.
    function writes_v0(m, ops) {
      if (ops !~ /^v0(,|$)/ || branch_kind(m) != "") return 0
      return m !~ /^(sb|sh|sw|swl|swr|sc|swc1|sdc1|swxc1|sdxc1|mthi|mtlo|mtc0|mtc1|mthc1|ctc1|mult|multu|div|divu|madd|maddu|msub|msubu|teq|tne|tge|tgeu|tlt|tltu|teqi|tnei|tgei|tgeiu|tlti|tltiu|cache|pref)$/
    }
    NR == FNR {
      if (NF >= 3 && branch_kind($2) != "" && $3 ~ /[0-9a-f]+ <[^>]*>$/) {
        t = $3; sub(/ <[^>]*>$/, "", t); sub(/.*,/, "", t)
        target[t] = 1
      }
      next
    }
    /^[0-9a-f]+ <.*>:$/ {
      fn = $0; sub(/^[0-9a-f]+ </, "", fn); sub(/>:$/, "", fn); n = 0
      next
    }
    NF >= 2 && $1 ~ /^ *[0-9a-f]+:$/ {
      a = $1; gsub(/[ :]/, "", a)
      n++; addr[n] = a; mn[n] = $2; op[n] = $3
      if ($2 != "syscall") next
      num = "?"
      for (i = n - 1; i >= 1; i--) {
        if (addr[i + 1] in target) break
        if (branch_kind(mn[i]) ~ /^(call|jump)$/ || mn[i] == "syscall") break
        if ((mn[i] == "li" && op[i] ~ /^v0,[0-9]+$/) ||
            (mn[i] ~ /^(addiu|ori)$/ && op[i] ~ /^v0,zero,[0-9]+$/)) {
          if (i == 1 || branch_kind(mn[i - 1]) ~ /^(|cond)$/) { num = op[i]; sub(/.*,/, "", num) }
          break
        }
        if (writes_v0(mn[i], op[i])) break
      }
      # 4000 is the kernel syscall that makes the call numbered in $a0.
      if (num == 4000) num = "?"
      print fn, a, num
    }' "$1" "$1"
}

# Prints which function refers to which: "ADDRESS FUNCTION" for every function start
# (ADDRESS, 8 hex digits, from the symbols "ADDRESS NAME" in SYMBOLS) that FUNCTION of
# the disassembly DIS of FILE branches or jumps to, loads from the GOT, or builds from a
# GOT page entry or from lui, with addiu; "ADDRESS (data)" where a data section holds the
# address, as a function pointer would be.
mips_references() {
  local file="$1" dis="$2" symbols="$3"
  {
    "$uct_triplet-readelf" -A "$file" | awk '$2 ~ /\(gp\)$/ { print "got", $2, $3 }'
    cat "$dis"
  } | awk -F'\t' -v symbols="$symbols" '
    function hex(s,   i, v) {
      v = 0; s = tolower(s); sub(/^0x/, "", s)
      for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
      return v
    }
    function refer(v) { if (v in start) print start[v], fn }
    BEGIN { while ((getline l < symbols) > 0) { split(l, w, " "); start[hex(w[1])] = w[1] } }
    /^got / { split($0, g, " "); slot[g[2]] = hex(g[3]); next }
    /^[0-9a-f]+ <.*>:$/ { fn = $0; sub(/^[0-9a-f]+ </, "", fn); sub(/>:$/, "", fn); split("", base); next }
    NF >= 3 && $1 ~ /^ *[0-9a-f]+:$/ {
      m = $2; split($3, o, ",")
      if (m ~ /^(b|j)/ && $3 ~ /[0-9a-f]+ <[^>]*>$/) {
        t = $3; sub(/ <[^>]*>$/, "", t); sub(/.*,/, "", t)
        refer(hex(t))
      } else if (m == "lw" && (o[2] in slot)) {
        refer(slot[o[2]])
        base[o[1]] = slot[o[2]]
      } else if (m == "lui") {
        base[o[1]] = hex(o[2]) * 65536
      } else if (m == "addiu" && (o[2] in base)) {
        refer(base[o[2]] + o[3])
      } else if (o[1] in base) {
        delete base[o[1]]
      }
    }'
  "$uct_triplet-objdump" -s -j .rodata -j .data -j .sdata -j .data.rel.ro -j .init_array \
    -j .fini_array -j .preinit_array "$file" 2>/dev/null | grep -E '^ [0-9a-f]+ ' | cut -c7-43 |
    tr ' ' '\n' | sed -n 's/^\(..\)\(..\)\(..\)\(..\)$/\4\3\2\1 (data)/p' |
    awk -v symbols="$symbols" 'BEGIN { while ((getline l < symbols) > 0) { split(l, w, " "); start[w[1]] = 1 } }
      $1 in start' || true
}

# Whether the function labelled FN has a name (of those at its address in the symbol
# table NAMES, "ADDRESS NAME" lines) that fits one of the patterns that follow.
mips_named() {
  local names="$1" fn="$2" n p all=(); shift 2
  mapfile -t all < <(echo "${fn#__GI_}"; awk -v fn="$fn" 'NR == FNR { if ($2 == fn || "__GI_" $2 == fn) a = $1; next }
    a != "" && $1 == a { print $2 }' "$names" "$names")
  for n in "${all[@]}"; do
    for p in "$@"; do
      # shellcheck disable=SC2053 # a pattern
      [[ $n != $p ]] || return 0
    done
  done
  return 1
}

# Checks PLACES ("SITE > CALLERS > ...") for the function labelled FN that holds a call:
# prints "bad: ..." for each way they are broken, else "way: ..." from the site up.
mips_check_places() {
  local work="$1" fn="$2" rest="$3" levels=() level cur caller addr next=()
  while [[ $rest == *'>'* ]]; do levels+=("${rest%%>*}"); rest="${rest#*>}"; done
  levels+=("$rest")
  read -r -a next <<<"${levels[0]}"
  if ! mips_named "$work/names" "$fn" "${next[@]}"; then
    echo "bad: in $fn, not in ${next[*]}"
    return
  fi
  local here=("$fn") way="$fn"
  for level in "${levels[@]:1}"; do
    read -r -a next <<<"$level"
    local found=()
    for cur in "${here[@]}"; do
      addr="$(awk -v fn="$cur" '$2 == fn { print $1; exit }' "$work/symbols")"
      [ -n "$addr" ] || { echo "bad: $cur has no address"; return; }
      while read -r caller; do
        if [ "$caller" = "$cur" ]; then
          continue
        elif [ "$caller" != "(data)" ] && mips_named "$work/names" "$caller" "${next[@]}"; then
          found+=("$caller")
        else
          echo "bad: $cur reached from $caller, not only from ${next[*]:-nowhere}"
        fi
      done < <(awk -v a="$addr" '$1 == a { print $2 }' "$work/refs" | sort -u)
    done
    if [ "${#found[@]}" -eq 0 ]; then
      way="$way < nothing"
      break
    fi
    read -r -a here <<<"$(printf '%s\n' "${found[@]}" | sort -u | paste -sd' ' -)"
    way="$way < ${here[*]}"
  done
  echo "way: $way"
}

mips_check_program() {
  local file="$1" work
  work="$(mktemp -d)"
  "$uct_triplet-objdump" -d --no-show-raw-insn "$file" >"$work/dis"
  mips_syscall_sites "$work/dis" >"$work/sites"
  "$uct_triplet-nm" "$file" | awk '$2 ~ /^[TtWw]$/ { print $1, $3 }' >"$work/symbols"
  sed 's/ __GI_/ /' "$work/symbols" >"$work/names"
  mips_references "$file" "$work/dis" "$work/symbols" >"$work/refs"
  local fn address num entry bad=() notes=() line places what e=()
  while read -r fn address num; do
    places=""
    if [ "$num" = "?" ]; then
      what="a number taken at run time"
      for entry in "${mips_indirect[@]}"; do
        read -r -a e <<<"${entry%%>*}"
        if mips_named "$work/names" "$fn" "${e[@]}"; then places="$entry"; break; fi
      done
    elif grep -q "^$num " "$mips_syscalls"; then
      continue
    else
      what="$num"
    fi
    if [ -z "$places" ]; then
      bad+=("$what at $address in $fn")
      continue
    fi
    while read -r line; do
      case "$line" in
        bad:*) bad+=("$what at $address: ${line#bad: }") ;;
        way:*) notes+=("$what: ${line#way: }") ;;
      esac
    done < <(mips_check_places "$work" "$fn" "$places")
  done <"$work/sites"
  local calls
  calls="$(awk '$3 != "?" { print $3 }' "$work/sites" | sort -u | wc -l)"
  rm -rf "$work"
  if [ "${#bad[@]}" -ne 0 ]; then
    echo "$file makes system calls that Linux 2.6.24 lacks (o32):" >&2
    printf '  %s\n' "${bad[@]}" | sort -u >&2
    return 1
  fi
  echo "$(basename "$file"): $calls distinct system calls, all in Linux 2.6.24's table;" \
    "numbers taken at run time:"
  printf '  %s\n' "${notes[@]}" | sort -u
}

# Reads qemu-user's call log on standard input until a line holding END and prints every
# call it names, once: "NAME", or "#NUMBER" for a number qemu has no name for; then how
# many processes wrote. Lines are "PID name(arguments) = result"; a thread's line can be
# cut by another's, so calls are looked for anywhere in a line.
mips_strace_calls() {
  awk -v end="$1" '
    index($0, end) { exit }
    /^[0-9]+ / { pid[$1] = 1 }
    {
      s = $0
      while (match(s, /(^|[^0-9A-Za-z_])[0-9]+ ([a-z_][a-z0-9_]*\(|Unknown syscall [0-9]+)/)) {
        t = substr(s, RSTART, RLENGTH); s = substr(s, RSTART + RLENGTH)
        sub(/^[^0-9]/, "", t); sub(/^[0-9]+ /, "", t); sub(/\($/, "", t); sub(/^Unknown syscall /, "#", t)
        seen[t] = 1
      }
    }
    END { for (t in seen) print t; n = 0; for (p in pid) n++; print "processes", n }'
}

# Runs the suite of the build in DIR under qemu-mipsel's call log and checks every call
# made. Every emulated process, the real program's included, writes its log into one pipe
# that a reader empties as it goes: a log file per process id could be overwritten by a
# later process with the same id.
mips_strace_suite() {
  local dir="$1" work end reader status=0
  work="$(mktemp -d)"
  mkfifo "$work/log"
  end="end of the calls $$ $RANDOM"
  # Opened for writing too, so the reader sees no end of file between two processes.
  mips_strace_calls "$end" <>"$work/log" >"$work/calls" &
  reader=$!
  (cd "$dir" && QEMU_STRACE=1 QEMU_LOG_FILENAME="$work/log" SDL_VIDEODRIVER=dummy \
    SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "$cross_jobs") || status=$?
  echo "$end" >"$work/log"
  wait "$reader"
  if [ "$status" -ne 0 ]; then
    rm -rf "$work"; return "$status"
  fi
  local processes call bad=()
  processes="$(awk '$1 == "processes" { print $2 }' "$work/calls")"
  sed -i '/^processes /d' "$work/calls"
  while read -r call; do
    if [ "${call#\#}" != "$call" ]; then
      grep -q "^${call#\#} " "$mips_syscalls" && continue
    elif grep -q " $call\$" "$mips_syscalls"; then
      continue
    fi
    bad+=("$call")
  done <"$work/calls"
  echo "the suite under qemu-mipsel: $processes processes, $(wc -l <"$work/calls") distinct" \
    "system calls: $(sort "$work/calls" | paste -sd' ' -)"
  rm -rf "$work"
  if [ "${processes:-0}" -eq 0 ] || [ "${#bad[@]}" -ne 0 ]; then
    echo "calls that Linux 2.6.24 lacks: ${bad[*]:-(no calls logged)}" >&2
    return 1
  fi
}

# The program check's own proof: small programs with one fault each must be refused, and
# the same without a fault must pass.
mips_check_refuses() {
  local work fault
  work="$(mktemp -d)"
  # shellcheck disable=SC2016 # assembly, whose registers are written $v0
  local -A programs=(
    [clean]='li $v0, 4020
      syscall'
    [pipe2]='li $v0, 4328
      syscall'
    [beyond-fallocate]='li $v0, 4321
      syscall'
    [prlimit64]='li $v0, 4338
      syscall'
    [renameat2-in-rename]='.globl rename
      rename: li $v0, 4351
      syscall'
    [number-at-run-time]='lw $v0, 0($sp)
      syscall'
    [kernel-syscall-of-pipe2]='li $a0, 4328
      li $v0, 4000
      syscall'
    [branch-past-the-number]='li $v0, 4328
      beqz $a0, 1f
      nop
      li $v0, 4020
      1: syscall'
    [number-in-likely-delay-slot]='li $v0, 4328
      bnezl $a0, 1f
      li $v0, 4020
      syscall
      1: nop'
  )
  for fault in "${!programs[@]}"; do
    printf '.text\n.set noreorder\n.globl __start\n__start:\n%s\n' "${programs[$fault]}" >"$work/$fault.s"
    "$uct_triplet-gcc" -nostdlib -static "$work/$fault.s" -o "$work/$fault" || { rm -rf "$work"; return 1; }
    if [ "$fault" = clean ]; then
      mips_check_program "$work/$fault" >/dev/null ||
        { echo "the program check refused a program without a fault" >&2; rm -rf "$work"; return 1; }
    elif mips_check_program "$work/$fault" >/dev/null 2>&1; then
      echo "the program check passed a program with this fault: $fault" >&2
      rm -rf "$work"; return 1
    fi
  done
  rm -rf "$work"
}

# The whole proof for the build in DIR: the check's own, then both programs, then the
# suite under the call log.
mips_check_build() {
  local dir="$1" program
  mips_check_refuses
  for program in orbalune orbalune_tests; do
    mips_check_program "$dir/$program"
  done
  cross_log "testing $(basename "$dir") under qemu-mipsel's call log"
  mips_strace_suite "$dir"
}
