#!/usr/bin/python3
"""Reads what tools/count/insn-count.c wrote about a statically linked program and names
the functions, for scripts/count-instructions.sh.

  attribute.py softfloat-ranges PROGRAM
      prints the address ranges of the soft-float routines (libgcc's __addsf3, __muldf3,
      __floatsisf, __fixsfsi ... and ARM's __aeabi_ names), adjacent ones merged, as
      region=FROM-TO plugin options, one a line; nothing for a hard-float program
  attribute.py report PROGRAM BLOCKS FRAMES [TOP]
      for a run of orbalune_count worst|late FRAMES: its frames (section 1 of the blocks
      file, less the scene resets alone of section 2), per frame: the soft-float
      instructions and calls, split by the function that called them, and the TOP
      functions that ran most
"""
import bisect
import re
import subprocess
import sys

SOFT_FLOAT = re.compile(
    r"^__((add|sub|mul|div|neg)[sdt]f3|(eq|ne|lt|le|gt|ge|unord|cmp)[sdt]f2"
    r"|extend[sd]f[dt]f2|trunc[dt]f[sd]f2|float(un)?[sdt]i[sdt]f|fix(uns)?[sdt]f[sdt]i"
    r"|powi[sdt]f2|aeabi_(f|d|[ul]*i2|[ul]*l2|cf|cd)\w*)$")


def functions(program):
    """(address, size, name) of every function symbol, sorted, names demangled."""
    out = subprocess.run(["readelf", "-sW", program], check=True, capture_output=True,
                         text=True).stdout
    syms = {}
    for line in out.splitlines():
        f = line.split()
        if len(f) == 8 and f[3] == "FUNC" and f[6] != "UND":
            # ARM marks Thumb entry points with the low bit.
            syms.setdefault(int(f[1], 16) & ~1, (int(f[2]), f[7]))
    addrs = sorted(syms)
    names = [syms[a][1] for a in addrs]
    plain = subprocess.run(["c++filt"], input="\n".join(names), check=True,
                           capture_output=True, text=True).stdout.splitlines()
    return [(a, syms[a][0], p, n) for a, p, n in zip(addrs, plain, names)]


def softfloat_ranges(program):
    ranges = []
    funcs = functions(program)
    # A hard-float program still links libgcc's 64-bit integer conversions, which use
    # the FPU: only a program that adds floats in software counts.
    if not any(raw in ("__addsf3", "__aeabi_fadd") for _, _, _, raw in funcs):
        return
    for i, (addr, size, _, raw) in enumerate(funcs):
        if not SOFT_FLOAT.match(raw):
            continue
        # A routine of size 0 (an assembler label) reaches to the next symbol.
        end = addr + size if size else (funcs[i + 1][0] if i + 1 < len(funcs) else addr + 4)
        # Adjacent when only alignment lies between, no other function.
        if ranges and addr - ranges[-1][1] < 16:
            ranges[-1][1] = max(ranges[-1][1], end)
        else:
            ranges.append([addr, end])
    for lo, hi in ranges:
        print(f"region=0x{lo:x}-0x{hi:x}")


class Names:
    def __init__(self, program):
        self.funcs = functions(program)
        self.starts = [f[0] for f in self.funcs]

    def of(self, addr):
        i = bisect.bisect_right(self.starts, addr) - 1
        if i < 0:
            return f"0x{addr:x}"
        start, size, name, _ = self.funcs[i]
        # Past a sized function's end: padding or code without a symbol.
        if size and addr >= start + size and i + 1 < len(self.funcs):
            return f"0x{addr:x}"
        return name


def read_windows(path):
    """Per section of the blocks file: its block lines as (address, instructions) and
    its call lines as (caller address, entry address, calls, instructions)."""
    windows = {}
    current = None
    with open(path) as f:
        for line in f:
            w = line.split()
            if w[0] == "window":
                current = windows.setdefault(int(w[1]), ([], []))
            elif w[0] == "block":
                current[0].append((int(w[1], 16), int(w[2]) * int(w[3])))
            elif w[0] == "call":
                current[1].append((int(w[1], 16), int(w[2], 16), int(w[3]), int(w[4])))
    return windows


def report(program, blocks_path, units, top):
    names = Names(program)
    windows = read_windows(blocks_path)
    per_function, per_caller = {}, {}
    # Section 1 holds the frames with their resets, section 2 the resets alone.
    for window, sign in ((1, 1), (2, -1)):
        blocks, calls = windows.get(window, ([], []))
        for addr, insns in blocks:
            name = names.of(addr)
            per_function[name] = per_function.get(name, 0) + sign * insns
        for addr, entry, count, insns in calls:
            caller = names.of(addr) if addr else "(not recorded)"
            c = per_caller.setdefault(caller, [0, 0, {}])
            c[0] += sign * count
            c[1] += sign * insns
            routine = names.of(entry) if entry else "?"
            c[2][routine] = c[2].get(routine, 0) + sign * count
    total = sum(per_function.values())
    soft = sum(c[1] for c in per_caller.values())

    def m(n):
        return n / units / 1e6

    print(f"  all instructions: {m(total):.3f} M per frame")
    if soft:
        calls = sum(c[0] for c in per_caller.values())
        print(f"  soft float: {m(soft):.3f} M per frame ({100 * soft / total:.1f} %), "
              f"{calls / units:.0f} calls; by caller:")
        for name, (count, insns, routines) in sorted(per_caller.items(),
                                                     key=lambda kv: -kv[1][1]):
            if insns / soft < 0.005:
                break
            print(f"    {m(insns):8.3f} M  {count / units:8.0f} calls  {name}")
            called = sorted(routines.items(), key=lambda kv: -kv[1])
            print("        " + ", ".join(f"{r.lstrip('_')} {n / units:.0f}" for r, n in called
                                         if n > 0))
    print(f"  functions that ran most (own instructions, soft-float routines as themselves):")
    for name, insns in sorted(per_function.items(), key=lambda kv: -kv[1])[:top]:
        print(f"    {m(insns):8.3f} M  {100 * insns / total:5.1f} %  {name}")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "softfloat-ranges":
        softfloat_ranges(sys.argv[2])
    elif len(sys.argv) in (5, 6) and sys.argv[1] == "report":
        report(sys.argv[2], sys.argv[3], int(sys.argv[4]),
               int(sys.argv[5]) if len(sys.argv) == 6 else 12)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
