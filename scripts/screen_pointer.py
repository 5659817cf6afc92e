"""Finds the menu pointer (data/maus.png) in pictures of the game's 320x240 screen, for the
tests that watch a real screen: scripts/window-pointer.py (an X window) and
scripts/cross/device-run.py (an emulated machine's framebuffer)."""
import os
import sys

import numpy as np
from PIL import Image

SPRITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "maus.png")
# The pointer's drawn position stays within these.
MAX_X, MAX_Y = 305, 235
# The screen is 16-bit: opaque colours lose up to 7 levels per channel on the way.
OPAQUE_TOL = 12
# Blending into 16 bits also rounds the alpha, so half-covered pixels get more room.
BLEND_TOL = 24


def pointer_rules(path):
    """Each sprite pixel the pointer covers at least half of, with the colour range the
    screen can show there whatever lies below; opaque pixels first, as they decide most."""
    rgba = np.asarray(Image.open(path).convert("RGBA"), dtype=np.float64)
    alpha = rgba[..., 3:] / 255.0
    lo = rgba[..., :3] * alpha
    hi = lo + (1.0 - alpha) * 255.0
    rules = []
    for dy, dx in zip(*np.nonzero(alpha[..., 0] >= 0.5)):
        opaque = alpha[dy, dx, 0] == 1.0
        tol = OPAQUE_TOL if opaque else BLEND_TOL
        rules.append((not opaque, int(dy), int(dx),
                      np.floor(lo[dy, dx] - tol).astype(np.int16),
                      np.ceil(hi[dy, dx] + tol).astype(np.int16)))
    rules.sort(key=lambda r: r[0])
    if not rules or rules[0][0]:
        sys.exit("screen_pointer: the pointer sprite has no opaque pixel")
    return [r[1:] for r in rules], rgba.shape[0], rgba.shape[1]


RULES, SPRITE_H, SPRITE_W = pointer_rules(SPRITE)
OFF_SCREEN = -1000


def locate(img):
    """The pointer's position (x, y) in an RGB array of the screen, or None. Near the
    bottom edge the sprite is cut off; then only its visible rows count, and a sighting
    with more visible rows wins over one with fewer."""
    h, w = img.shape[:2]
    pad = np.full((h + SPRITE_H, w + SPRITE_W, 3), OFF_SCREEN, np.int16)
    pad[:h, :w] = img
    ys, xs = np.mgrid[0:min(MAX_Y + 1, h), 0:min(MAX_X + 1, w)]
    ys, xs = ys.ravel(), xs.ravel()
    for dy, dx, lo, hi in RULES:
        v = pad[ys + dy, xs + dx]
        keep = (v[:, 0] == OFF_SCREEN) | np.all((v >= lo) & (v <= hi), axis=1)
        ys, xs = ys[keep], xs[keep]
        if ys.size == 0:
            return None
    rows = np.array([dy for dy, _, _, _ in RULES])
    seen = np.array([np.count_nonzero(rows < h - y) for y in ys])
    best = np.flatnonzero(seen == seen.max())
    if best.size != 1:
        return None
    return int(xs[best[0]]), int(ys[best[0]])
