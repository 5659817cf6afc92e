# Checks that an orbalune-gp2x program can start on the GP2X itself; sourced after
# uclibc-toolchain.sh (uct_triplet), not run. gp2x_check_program FILE fails unless FILE
#   - is statically linked, and its ELF header carries no EABI version (the old ABI);
#   - holds only ARMv4T instructions: nothing of ARMv5 or later (blx, clz, ldrd/strd, pld,
#     ldrex/strex, the DSP multiplies, ...) and no coprocessor instruction at all, so no
#     VFP or FPA either (the ARM920T has no FPU);
#   - makes only system calls of Linux 2.4, the old ABI's way (swi 0x900000+N);
#   - does not use the kernel's user helpers at 0xffff0fa0-0xffff0fff (Linux 2.6.12).
# The instructions are read from the disassembly of every executable section, so code that
# no test reaches is checked too; data in them (literal pools) is marked as such and skipped.
# So are the C++ unwinder's routines that save and restore VFP and iWMMXt registers: they
# run only for a frame whose unwind table pops such registers, and the check makes sure
# that no table does.

gp2x_syscalls="$cross_root/scripts/cross/uclibc-ng/arm/linux-2.4-syscalls.txt"

# ARMv4T's mnemonics as objdump prints them, before condition and flag suffixes.
gp2x_armv4t='and|eor|sub|rsb|add|adc|sbc|rsc|tst|teq|cmp|cmn|orr|mov|bic|mvn|lsl|lsr|asr|ror|rrx|adr|nop|mul|mla|umull|umlal|smull|smlal|ldr|str|ldrb|strb|ldrh|strh|ldrsb|ldrsh|ldrt|strt|ldrbt|strbt|ldm|stm|ldmia|ldmib|ldmda|ldmdb|ldmfd|ldmed|ldmfa|ldmea|stmia|stmib|stmda|stmdb|stmfd|stmed|stmfa|stmea|push|pop|swp|swpb|b|bl|bx|swi|svc|mrs|msr|udf'
gp2x_cond='eq|ne|cs|hs|cc|lo|mi|pl|vs|vc|hi|ls|ge|lt|gt|le|al'

gp2x_check_program() {
  local file="$1" dis flags
  if ! file "$file" | grep -q "statically linked"; then
    echo "$file is not statically linked" >&2
    return 1
  fi
  flags="$(readelf -h "$file" | sed -n 's/^ *Flags: *\(0x[0-9a-f]*\).*/\1/p')"
  if [ $((flags >> 24)) -ne 0 ]; then
    echo "$file: ELF flags $flags carry EABI version $((flags >> 24)), not the old ABI" >&2
    return 1
  fi
  dis="$(mktemp)"
  "$uct_triplet-objdump" -d --no-show-raw-insn "$file" >"$dis"

  # Instruction lines are "addr:<tab>mnemonic<tab>operands"; data lines say .word and the like.
  local bad
  bad="$(awk -F'\t' -v ok="^($gp2x_armv4t)(s|$gp2x_cond|b|h|sb|sh|t|bt|ia|ib|da|db|fd|ed|fa|ea)*([.][nw])?$" '
      /^[0-9a-f]+ <.*>:$/ { unwinder = ($0 ~ /<__gnu_Unwind_(Save|Restore)_(VFP|WMMX)/) }
      !unwinder && NF >= 2 && $1 ~ /^ *[0-9a-f]+:$/ {
        m = $2; sub(/ .*/, "", m)
        if (m !~ /^\./ && m !~ ok) print m
      }' "$dis" | sort | uniq -c | sort -rn)"
  if [ -n "$bad" ]; then
    echo "$file holds instructions the ARM920T (ARMv4T) does not have:" >&2
    echo "$bad" | head -20 >&2
    rm -f "$dis"; return 1
  fi

  local popped
  popped="$(readelf -u "$file" | grep -oE 'pop \{[^}]*\}' | grep -vE '^pop \{(r[0-9]+(-r[0-9]+)?(, )?)+\}$' | sort -u || true)"
  if [ -n "$popped" ]; then
    echo "$file has unwind tables that restore registers other than the core ones: $popped" >&2
    rm -f "$dis"; return 1
  fi

  # Every system call: swi 0x900000+N with N in the table.
  local calls n unknown=()
  calls="$(awk -F'\t' '$2 ~ /^(swi|svc)/ { n = $3; sub(/[ ;@].*/, "", n); sub(/^#/, "", n); print n }' "$dis" | sort -u)"
  for n in $calls; do
    n=$((n))
    if [ "$n" -lt $((0x900000)) ] || ! grep -q "^$((n - 0x900000)) " "$gp2x_syscalls"; then
      unknown+=("$(printf '0x%x' "$n")")
    fi
  done
  if [ "${#unknown[@]}" -ne 0 ]; then
    echo "$file makes system calls that Linux 2.4 lacks (old ABI: swi 0x900000+N): ${unknown[*]}" >&2
    rm -f "$dis"; return 1
  fi

  # The user helpers are called through their fixed addresses, loaded as literals or built
  # with mvn from 0xffff0fff.
  if grep -qiE '0xffff0f[a-f][0-9a-f]\b|\.word\s+0xffff0f[a-f][0-9a-f]|mvn\S*\s+\S+, #61440\b' "$dis"; then
    echo "$file uses the kernel's user helpers (Linux 2.6.12 and later):" >&2
    grep -iE '0xffff0f[a-f][0-9a-f]\b|mvn\S*\s+\S+, #61440\b' "$dis" | head -5 >&2
    rm -f "$dis"; return 1
  fi
  echo "$(basename "$file"): static, old ABI, ARMv4T only, $(echo "$calls" | wc -w) distinct system calls, all of Linux 2.4"
  rm -f "$dis"
}

# The check's own proof: small programs with one fault each must be refused.
gp2x_check_refuses() {
  local work fault
  work="$(mktemp -d)"
  local -A faults=(
    [armv5]='.arch armv5te
      clz r0, r1'
    [new-abi-call]='mov r7, #1
      swi 0'
    [vfp]='.fpu vfp
      vadd.f64 d0, d0, d0'
    [call-of-2.6]='swi 0x900000 + 248'
    [user-helper]='ldr r0, =0xffff0fc0
      mov lr, pc
      bx r0'
  )
  for fault in "${!faults[@]}"; do
    printf '.text\n.globl _start\n_start:\n%s\n' "${faults[$fault]}" >"$work/$fault.s"
    "$uct_triplet-gcc" -nostdlib -static "$work/$fault.s" -o "$work/$fault"
    if gp2x_check_program "$work/$fault" 2>/dev/null; then
      echo "the program check passed a program with this fault: $fault" >&2
      rm -rf "$work"; return 1
    fi
  done
  rm -rf "$work"
}
