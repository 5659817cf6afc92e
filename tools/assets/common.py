"""Shared drawing kit: supersampled RGBA canvas, masks, shading, noise, output.

Everything is drawn at SS times the final size in float, premultiplied RGBA,
then box-filtered down, so edges come out smooth without a blur pass.
Light comes from the top-left (LIGHT), for every sprite and every panel.
"""
import io
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

SS = 4

# top-left, a little toward the viewer; y grows downward
LIGHT = np.array([-0.55, -0.62, 0.56])
LIGHT = LIGHT / np.linalg.norm(LIGHT)
HALF = LIGHT + np.array([0.0, 0.0, 1.0])
HALF = HALF / np.linalg.norm(HALF)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

FONT_UI = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
FONT_LOGO = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
FONT_TECH = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"


def hexc(h):
    """'#rrggbb' -> float rgb triple in 0..1."""
    h = h.lstrip("#")
    return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)])


# One palette for the whole game.
PAL = {
    "void": hexc("#05060f"),
    "steel_dk": hexc("#1c2233"),
    "steel": hexc("#56637d"),
    "steel_lt": hexc("#a9b7cf"),
    "hull": hexc("#c9d3e3"),
    "player": hexc("#3fd8ff"),
    "player_dk": hexc("#1466a8"),
    "glass": hexc("#7ff0ff"),
    "engine": hexc("#ff9a2e"),
    "enemy": hexc("#e0432f"),
    "enemy_dk": hexc("#6d1620"),
    "enemy_lt": hexc("#ff9a5c"),
    "toxic": hexc("#8cff4a"),
    "toxic_dk": hexc("#2b6a1c"),
    "violet": hexc("#b25cff"),
    "violet_dk": hexc("#3d1670"),
    "gold": hexc("#ffc93a"),
    "gold_dk": hexc("#9a5a0c"),
    "bone": hexc("#e8dcc0"),
    "bone_dk": hexc("#6b5d48"),
    "hot": hexc("#fff4c8"),
    "panel": hexc("#0b0f1f"),
    "text": np.array([125, 125, 255]) / 255.0,
}


class Canvas:
    """Float premultiplied RGBA at SS x the final size."""

    def __init__(self, w, h, ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.W, self.H = w * ss, h * ss
        self.rgb = np.zeros((self.H, self.W, 3))
        self.a = np.zeros((self.H, self.W))
        ys = (np.arange(self.H) + 0.5) / ss
        xs = (np.arange(self.W) + 0.5) / ss
        self.x, self.y = np.meshgrid(xs, ys)

    # ---- compositing -------------------------------------------------
    def paint(self, mask, color, alpha=1.0):
        """Normal 'over' with a straight colour (triple or HxWx3) under a mask."""
        m = np.clip(mask * alpha, 0.0, 1.0)
        col = np.asarray(color, dtype=float)
        if col.ndim == 1:
            col = col[None, None, :]
        self.rgb = self.rgb * (1.0 - m[..., None]) + col * m[..., None]
        self.a = self.a * (1.0 - m) + m

    def glow(self, mask, color, strength=1.0):
        """Additive light; on transparent ground it also raises coverage."""
        m = np.clip(mask * strength, 0.0, None)
        col = np.asarray(color, dtype=float)
        if col.ndim == 1:
            col = col[None, None, :]
        self.rgb = self.rgb + col * m[..., None]
        self.a = np.clip(self.a + np.clip(m, 0, 1) * (1.0 - self.a), 0, 1)

    def erase(self, mask):
        m = np.clip(mask, 0, 1)
        self.rgb *= (1.0 - m[..., None])
        self.a *= (1.0 - m)

    def paste(self, other, dx=0, dy=0):
        """Place another canvas of the same scale over this one (whole pixels)."""
        ox, oy = int(dx * self.ss), int(dy * self.ss)
        h, w = other.a.shape
        y0, x0 = max(0, oy), max(0, ox)
        y1, x1 = min(self.H, oy + h), min(self.W, ox + w)
        if y1 <= y0 or x1 <= x0:
            return
        sa = other.a[y0 - oy:y1 - oy, x0 - ox:x1 - ox]
        sr = other.rgb[y0 - oy:y1 - oy, x0 - ox:x1 - ox]
        self.rgb[y0:y1, x0:x1] = sr + self.rgb[y0:y1, x0:x1] * (1 - sa[..., None])
        self.a[y0:y1, x0:x1] = sa + self.a[y0:y1, x0:x1] * (1 - sa)

    # ---- output ------------------------------------------------------
    def image(self, opaque=False):
        s = self.ss
        rgb = self.rgb.reshape(self.h, s, self.w, s, 3).mean(axis=(1, 3))
        a = self.a.reshape(self.h, s, self.w, s).mean(axis=(1, 3))
        if opaque:
            out = np.clip(rgb + PAL["void"] * (1 - a[..., None]), 0, 1)
            return Image.fromarray(np.round(out * 255).astype(np.uint8), "RGB")
        col = np.where(a[..., None] > 1e-6, rgb / np.maximum(a[..., None], 1e-6), 0)
        col = np.clip(col, 0, 1)
        a8 = np.round(np.clip(a, 0, 1) * 255).astype(np.uint8)
        c8 = np.round(col * 255).astype(np.uint8)
        c8[a8 == 0] = 0
        return Image.fromarray(np.dstack([c8, a8]), "RGBA")


# ---- masks (all in final-pixel coordinates, evaluated on the fine grid) ----

def ellipse(cv, cx, cy, rx, ry, soft=0.6):
    d = np.sqrt(((cv.x - cx) / rx) ** 2 + ((cv.y - cy) / ry) ** 2)
    edge = soft / max(min(rx, ry), 0.5)
    return np.clip((1.0 - d) / edge, 0, 1)


def circle(cv, cx, cy, r, soft=0.6):
    return ellipse(cv, cx, cy, r, r, soft)


def ring(cv, cx, cy, r, width, soft=0.6):
    d = np.abs(np.hypot(cv.x - cx, cv.y - cy) - r)
    return np.clip((width / 2 - d) / soft + 0.5, 0, 1)


def poly(cv, pts):
    """Polygon mask from final-pixel coordinates (hard edge at SS, smooth after downscale)."""
    im = Image.new("L", (cv.W, cv.H), 0)
    ImageDraw.Draw(im).polygon([(px * cv.ss, py * cv.ss) for px, py in pts], fill=255)
    return np.asarray(im, dtype=float) / 255.0


def lines(cv, pts, width):
    im = Image.new("L", (cv.W, cv.H), 0)
    d = ImageDraw.Draw(im)
    sp = [(px * cv.ss, py * cv.ss) for px, py in pts]
    w = max(1, int(round(width * cv.ss)))
    d.line(sp, fill=255, width=w, joint="curve")
    r = w / 2.0
    for px, py in (sp[0], sp[-1]):
        d.ellipse([px - r, py - r, px + r, py + r], fill=255)
    return np.asarray(im, dtype=float) / 255.0


def rect(cv, x0, y0, x1, y1, radius=0.0):
    im = Image.new("L", (cv.W, cv.H), 0)
    d = ImageDraw.Draw(im)
    box = [x0 * cv.ss, y0 * cv.ss, x1 * cv.ss - 1, y1 * cv.ss - 1]
    if radius > 0:
        d.rounded_rectangle(box, radius=radius * cv.ss, fill=255)
    else:
        d.rectangle(box, fill=255)
    return np.asarray(im, dtype=float) / 255.0


def text_mask(cv, txt, font_path, size, x, y, anchor="la", stroke=0):
    """Text drawn at final-pixel size `size`, anchored at (x, y)."""
    im = Image.new("L", (cv.W, cv.H), 0)
    f = ImageFont.truetype(font_path, int(round(size * cv.ss)))
    ImageDraw.Draw(im).text((x * cv.ss, y * cv.ss), txt, font=f, fill=255, anchor=anchor,
                            stroke_width=int(round(stroke * cv.ss)), stroke_fill=255)
    return np.asarray(im, dtype=float) / 255.0


# ---- filters -------------------------------------------------------------

def box_blur(a, r):
    """Box blur of radius r (fine pixels) on axis 0 and 1, edges clamped."""
    r = int(r)
    if r < 1:
        return a
    out = a
    for axis in (0, 1):
        pad = [(0, 0)] * out.ndim
        pad[axis] = (r + 1, r)
        p = np.pad(out, pad, mode="edge")
        c = np.cumsum(p, axis=axis)
        n = out.shape[axis]
        hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
        lo = np.take(c, np.arange(0, n), axis=axis)
        out = (hi - lo) / (2 * r + 1)
    return out


def blur(a, sigma):
    """Gaussian-like blur: three box passes."""
    r = max(1, int(round(sigma * 0.9)))
    return box_blur(box_blur(box_blur(a, r), r), r)


def dilate(mask, r):
    return np.clip(blur(mask, r) * 3.0, 0, 1) if r > 0 else mask


# ---- shading --------------------------------------------------------------

def normals_from_height(h, strength=1.0):
    gy, gx = np.gradient(h)
    nx, ny, nz = -gx * strength, -gy * strength, np.ones_like(h)
    n = np.sqrt(nx * nx + ny * ny + nz * nz)
    return nx / n, ny / n, nz / n


def dome_normals(cv, cx, cy, rx, ry):
    u = (cv.x - cx) / rx
    v = (cv.y - cy) / ry
    d2 = np.clip(u * u + v * v, 0, 1)
    nz = np.sqrt(1 - d2)
    return u, v, nz


def shade(n, base, amb=0.35, diff=0.8, gloss=0.5, power=24, gloss_col=None, light=None):
    """Blinn-Phong with the house light; returns HxWx3."""
    L = LIGHT if light is None else light
    H = HALF if light is None else (L + np.array([0, 0, 1.0])) / np.linalg.norm(L + np.array([0, 0, 1.0]))
    nx, ny, nz = n
    ndl = np.clip(nx * L[0] + ny * L[1] + nz * L[2], 0, 1)
    ndh = np.clip(nx * H[0] + ny * H[1] + nz * H[2], 0, 1)
    base = np.asarray(base, dtype=float)
    if base.ndim == 1:
        base = base[None, None, :]
    sc = np.array([1.0, 1.0, 1.0]) if gloss_col is None else np.asarray(gloss_col)
    out = base * (amb + diff * ndl)[..., None] + sc[None, None, :] * (gloss * ndh ** power)[..., None]
    return np.clip(out, 0, 1.5)


def bevel_normals(mask, radius, strength=1.0):
    """Pillow-shaped relief from a mask: round edges that catch the top-left light."""
    h = blur(mask, radius)
    return normals_from_height(h, strength * radius * 2.0)


def mix(a, b, t):
    t = np.asarray(t, dtype=float)
    a = np.asarray(a, dtype=float)
    b = np.asarray(b, dtype=float)
    if t.ndim >= 1 and (a.ndim == 1 or t.ndim < max(a.ndim, b.ndim)):
        t = t[..., None]
    return a * (1 - t) + b * t


def rim(mask, radius=2.0):
    """Outline band just outside a mask (for dark outlines that lift sprites off any background)."""
    return np.clip(dilate(mask, radius) - mask, 0, 1)


# ---- noise ----------------------------------------------------------------

def value_noise(w, h, cell, rng):
    gw, gh = int(np.ceil(w / cell)) + 3, int(np.ceil(h / cell)) + 3
    g = rng.random((gh, gw)).astype(np.float32)
    im = Image.fromarray(g, "F").resize((gw * cell, gh * cell), Image.BICUBIC)
    a = np.asarray(im, dtype=float)
    ox, oy = cell, cell
    return a[oy:oy + h, ox:ox + w]


def fbm(w, h, cell, rng, octaves=5, gain=0.5):
    tot, amp, norm = np.zeros((h, w)), 1.0, 0.0
    c = cell
    for _ in range(octaves):
        tot += amp * value_noise(w, h, max(2, int(c)), rng)
        norm += amp
        amp *= gain
        c /= 2
    return tot / norm


# ---- output ---------------------------------------------------------------

def save_png(img, path):
    """PNG without text or time chunks: identical bytes on every run."""
    img.save(path, format="PNG", optimize=False, compress_level=9)


def save_jpeg(img, path, quality=88):
    img.convert("RGB").save(path, format="JPEG", quality=quality, optimize=False,
                            progressive=False, subsampling=0)


def save_bmp(img, path):
    img.convert("RGB").save(path, format="BMP")
