#!/usr/bin/python3
"""Watches the game's window for scripts/window-test.sh.

Finds the menu pointer (data/maus.png) in screenshots of the window and waits for what the
window shows, so the test never has to guess how many frames a stretch of time holds.

  window-pointer.py --window ID --pid PID COMMAND ...
    locate [FILE]               print "x y" of the pointer in the window or FILE, or "none"
    wait [--lit | --gone | --end] [--miss C] [--save FILE] [C ...]
                                until the pointer is seen where every C says (C is like
                                x>=100 or y==0); with --lit until the window is not black,
                                with --gone until the pointer is not seen, with --end
                                until the game has ended; prints "x y" of the pointer in
                                the last look, or "none"
    wait-change REF N FILE      until the window differs from REF in more than N pixels;
                                saves that look to FILE and prints the count
    shot FILE                   saves the window as it is now
    differ A B                  prints how many pixels differ between A and B

Exit status: 0 when seen, 3 when the game ended first, 4 when the --miss condition was
seen first, 5 at the safety bound, 1 or 2 on errors.
"""
import argparse
import io
import operator
import os
import re
import subprocess
import sys
import time

import numpy as np
from PIL import Image

from screen_pointer import locate

# Only so a broken program cannot hang CI; no slow machine needs minutes for one step.
SAFETY_BOUND = 300.0
# Between two looks, so the watcher leaves the CPU to the game on a busy machine.
POLL_PAUSE = 0.02

OPS = {"<": operator.lt, "<=": operator.le, ">": operator.gt, ">=": operator.ge,
       "==": operator.eq}


class Window:
    def __init__(self, win):
        self.win = win
        self.box = None

    def grab(self):
        if self.box is None:
            geo = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.win],
                                 check=True, capture_output=True, text=True).stdout
            g = dict(line.split("=", 1) for line in geo.split())
            x, y = int(g["X"]), int(g["Y"])
            self.box = (x, y, x + int(g["WIDTH"]), y + int(g["HEIGHT"]))
        # The X server copies the screen in one request, so a look never mixes two frames.
        if getattr(Image.core, "HAVE_XCB", False):
            from PIL import ImageGrab
            img = ImageGrab.grab(bbox=self.box, xdisplay=os.environ.get("DISPLAY"))
        else:
            ppm = subprocess.run(["import", "-window", self.win, "ppm:-"], check=True,
                                 capture_output=True).stdout
            img = Image.open(io.BytesIO(ppm))
        return img.convert("RGB")


def game_running(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return False
    return stat.rsplit(")", 1)[1].split()[0] not in ("Z", "X")


def condition(text):
    m = re.fullmatch(r"\s*([xy])\s*(<=|>=|==|<|>)\s*(-?\d+)\s*", text)
    if not m:
        sys.exit(f"window-pointer: cannot read the condition {text!r}")
    axis, op, value = m.group(1), OPS[m.group(2)], int(m.group(3))
    return lambda p: op(p[0] if axis == "x" else p[1], value)


def brightness(img):
    return float(np.asarray(img.convert("L"), dtype=np.float64).mean() / 255.0)


def pixels_differing(a, b):
    a, b = np.asarray(a.convert("RGB")), np.asarray(b.convert("RGB"))
    if a.shape != b.shape:
        return a.shape[0] * a.shape[1]
    return int(np.count_nonzero(np.any(a != b, axis=2)))


def show(p):
    return "none" if p is None else f"{p[0]} {p[1]}"


def watch(window, pid, check):
    """Looks until check(img) gives a result; 3 if the game ends first. The game must
    still run after a look, else that look may show a closing window."""
    deadline = time.monotonic() + SAFETY_BOUND
    error = None
    while True:
        try:
            img = window.grab()
        except (OSError, subprocess.CalledProcessError) as e:
            # The window closes a little before its game ends: no look this time.
            img, error = None, e
        if not game_running(pid):
            return 3, None
        if img is not None:
            result = check(img)
            if result is not None:
                return result
        if time.monotonic() > deadline:
            if error is not None:
                print(f"window-pointer: the last failed look: {error}", file=sys.stderr)
            return 5, None
        time.sleep(POLL_PAUSE)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--window", required=True)
    ap.add_argument("--pid", type=int, required=True)
    sub = ap.add_subparsers(dest="cmd", required=True)
    lo = sub.add_parser("locate")
    lo.add_argument("file", nargs="?")
    w = sub.add_parser("wait")
    w.add_argument("--lit", action="store_true")
    w.add_argument("--gone", action="store_true")
    w.add_argument("--end", action="store_true")
    w.add_argument("--miss")
    w.add_argument("--save")
    w.add_argument("conds", nargs="*")
    c = sub.add_parser("wait-change")
    c.add_argument("ref")
    c.add_argument("count", type=int)
    c.add_argument("out")
    s = sub.add_parser("shot")
    s.add_argument("out")
    d = sub.add_parser("differ")
    d.add_argument("a")
    d.add_argument("b")
    args = ap.parse_args()

    if args.cmd == "locate" and args.file:
        print(show(locate(np.asarray(Image.open(args.file).convert("RGB")))))
        return 0
    if args.cmd == "differ":
        print(pixels_differing(Image.open(args.a), Image.open(args.b)))
        return 0

    window = Window(args.window)
    if args.cmd == "shot":
        return watch(window, args.pid, lambda img: (img.save(args.out), (0, None))[1])[0]
    if args.cmd == "locate":
        code, p = watch(window, args.pid, lambda img: (0, locate(np.asarray(img))))
        print(show(p))
        return code

    if args.cmd == "wait-change":
        ref = Image.open(args.ref)
        last = [0]

        def changed(img):
            last[0] = pixels_differing(ref, img)
            if last[0] > args.count:
                img.save(args.out)
                return 0, last[0]
            return None

        code, n = watch(window, args.pid, changed)
        if code == 5:
            print(f"the window never differed from {os.path.basename(args.ref)} in more than "
                  f"{args.count} pixels (last {last[0]})")
        elif code == 0:
            print(n)
        return code

    conds = [condition(t) for t in args.conds]
    miss = condition(args.miss) if args.miss else None
    last = [None]

    def seen(img):
        p = locate(np.asarray(img))
        last[0] = p
        if args.end:
            hit = False
        elif args.lit:
            hit = brightness(img) > 0.01
        elif args.gone:
            hit = p is None
        else:
            hit = p is not None and all(f(p) for f in conds)
        if hit:
            if args.save:
                img.save(args.save)
            return 0, p
        if miss is not None and p is not None and miss(p):
            return 4, p
        return None

    code, _ = watch(window, args.pid, seen)
    print(show(last[0]))
    return code


if __name__ == "__main__":
    sys.exit(main())
