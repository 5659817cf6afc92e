"""26 level backgrounds (320x240 JPEG): star fields, nebulae and planets.

Seven families, one colour mood each, following the level groups. Everything
is kept dark (nebulae below ~40 % brightness) so the sprites read on top, and
the top 40 rows, which the heads-up frame covers, hold nothing important.
"""
import math

import numpy as np

from common import Canvas, blur, circle, dome_normals, ellipse, fbm, hexc, mix

W, H = 320, 240

# (levels, name, deep colour, nebula colour A, nebula colour B, star tint)
FAMILIES = [
    (range(1, 5), "home orbit", "#03061a", "#1d4fa8", "#1b8fb0", "#cfe0ff"),
    (range(5, 10), "violet drift", "#0a0418", "#7a2aa8", "#c03a8a", "#ffd8f4"),
    (range(10, 14), "emerald reach", "#020c0e", "#137a64", "#3aa85a", "#d8fff0"),
    (range(14, 17), "red giant", "#110405", "#a8301d", "#c8742a", "#ffe0c8"),
    (range(17, 20), "ice fields", "#030a12", "#3a8ac0", "#9ad0f0", "#e8f8ff"),
    (range(20, 23), "amber belt", "#0e0803", "#a8702a", "#7a4a1d", "#fff0d0"),
    (range(23, 27), "abyss", "#070208", "#5a1a6a", "#8a1a2a", "#f0d8ff"),
]


def family(level):
    for k, fam in enumerate(FAMILIES):
        if level in fam[0]:
            return k, fam
    raise ValueError(level)


def stars(cv, rng, tint, density=1.0):
    tint = hexc(tint)
    n_faint = int(420 * density)
    xs = rng.random(n_faint) * W
    ys = rng.random(n_faint) * H
    fine = np.zeros((H * cv.ss, W * cv.ss))
    ix = (xs * cv.ss).astype(int)
    iy = (ys * cv.ss).astype(int)
    np.add.at(fine, (iy, ix), rng.random(n_faint) * 0.5 + 0.2)
    fine = blur(fine, 1) * 3.0
    cols = mix(tint, np.array([1.0, 1.0, 1.0]), 0.5)
    cv.glow(np.clip(fine, 0, 1), cols, 0.9)
    # brighter stars, a few with a soft halo and cross
    for _ in range(int(40 * density)):
        x, y = rng.random() * W, rng.random() * H
        r = 0.5 + rng.random() * 0.7
        c = mix(tint, hexc(["#9ab8ff", "#fff0c8", "#ffffff"][rng.integers(3)]), 0.6)
        cv.glow(circle(cv, x, y, r), c, 0.9)
        cv.glow(np.clip(1 - np.hypot(cv.x - x, cv.y - y) / (r * 5), 0, 1) ** 2, c, 0.3)
    for _ in range(int(4 * density)):
        x, y = rng.random() * W, 40 + rng.random() * (H - 40)
        c = mix(tint, np.array([1.0, 1.0, 1.0]), 0.4)
        cross = (np.clip(1 - np.abs(cv.x - x) / 0.5, 0, 1) * np.clip(1 - np.abs(cv.y - y) / 7, 0, 1) +
                 np.clip(1 - np.abs(cv.y - y) / 0.5, 0, 1) * np.clip(1 - np.abs(cv.x - x) / 7, 0, 1))
        cv.glow(cross * 0.6 + circle(cv, x, y, 1.0), c, 0.8)


def nebula(cv, rng, col_a, col_b, amount, cell=110):
    w, h = cv.W, cv.H
    warp = fbm(w, h, cell * cv.ss, rng, 3)
    n1 = fbm(w, h, int(cell * 0.7 * cv.ss), rng, 5)
    n2 = fbm(w, h, int(cell * 0.45 * cv.ss), rng, 5)
    shape = np.clip((warp - 0.42) * 3.0, 0, 1) ** 1.5
    dens = np.clip((n1 * 0.7 + n2 * 0.5 - 0.45) * 2.4, 0, 1) * shape
    col = mix(hexc(col_a), hexc(col_b), np.clip(n2 * 1.6 - 0.3, 0, 1))
    cv.glow(dens * amount, col, 1.0)
    # darker dust lanes
    lanes = np.clip((fbm(w, h, int(cell * 0.35 * cv.ss), rng, 4) - 0.55) * 4, 0, 1) * shape
    cv.rgb *= (1 - 0.5 * lanes[..., None])


def planet(cv, rng, cx, cy, r, base_a, base_b, kind, atmo, rings=False, dim=0.7):
    m = circle(cv, cx, cy, r)
    n = dome_normals(cv, cx, cy, r, r)
    L = np.array([-0.6, -0.55, 0.58])
    L = L / np.linalg.norm(L)
    ndl = np.clip(n[0] * L[0] + n[1] * L[1] + n[2] * L[2], 0, 1)
    if kind == "gas":
        bands = fbm(cv.W, cv.H, int(r * cv.ss * 0.7), rng, 4)
        v = (cv.y - cy) / r + (bands - 0.5) * 0.35
        t = 0.5 + 0.5 * np.sin(v * 9.0)
        surf = mix(hexc(base_a), hexc(base_b), t)
    else:
        tex = fbm(cv.W, cv.H, max(4, int(r * cv.ss * 0.5)), rng, 5)
        surf = mix(hexc(base_a), hexc(base_b), np.clip(tex * 1.5 - 0.25, 0, 1))
        # craters
        for _ in range(int(r / 3)):
            a = rng.random() * 2 * math.pi
            d = rng.random() ** 0.5 * r * 0.85
            qx, qy, qr = cx + math.cos(a) * d, cy + math.sin(a) * d, r * (0.05 + rng.random() * 0.1)
            c = circle(cv, qx, qy, qr)
            surf = surf * (1 - 0.25 * c[..., None])
    lit = surf * (0.04 + 0.96 * ndl ** 0.9)[..., None] * dim
    if rings:
        back = _rings(cv, cx, cy, r, base_a, back=True)
        cv.glow(back[0], back[1], 1.0)
    cv.paint(m, lit)
    # atmosphere: thin bright rim on the lit side, soft halo
    rim = np.clip(1 - np.abs(np.hypot(cv.x - cx, cv.y - cy) - r) / (r * 0.06 + 0.8), 0, 1)
    side = np.clip(-((cv.x - cx) * 0.7 + (cv.y - cy) * 0.7) / r + 0.3, 0, 1)
    cv.glow(rim * side, hexc(atmo), 0.55 * dim)
    halo = np.clip(1 - (np.hypot(cv.x - cx, cv.y - cy) - r) / (r * 0.35), 0, 1) * (1 - m)
    cv.glow(halo ** 2 * side, hexc(atmo), 0.25 * dim)
    if rings:
        front = _rings(cv, cx, cy, r, base_a, back=False)
        cv.paint(front[0], front[1] * dim)


def _rings(cv, cx, cy, r, col, back):
    tilt = 0.28
    u = (cv.x - cx)
    v = (cv.y - cy) / tilt
    d = np.hypot(u, v) / r
    band = np.clip((d - 1.35) * 8, 0, 1) * np.clip((2.25 - d) * 8, 0, 1)
    stripes = 0.6 + 0.4 * np.sin(d * 40)
    side = (cv.y < cy) if back else (cv.y >= cy)
    m = band * stripes * side * 0.8
    c = mix(hexc(col), np.array([0.9, 0.85, 0.7]), 0.4) * 0.55
    return m, c


def sun_glow(cv, cx, cy, r, col):
    d = np.hypot(cv.x - cx, cv.y - cy)
    cv.glow(np.clip(1 - d / r, 0, 1) ** 2.2, hexc(col), 0.9)
    cv.glow(np.clip(1 - d / (r * 0.3), 0, 1) ** 1.5, hexc("#fff0c0"), 0.6)


def galaxy(cv, rng, cx, cy, r, col, ang):
    u = cv.x - cx
    v = cv.y - cy
    c, s = math.cos(ang), math.sin(ang)
    x2 = (u * c + v * s)
    y2 = (-u * s + v * c) / 0.45
    rr = np.hypot(x2, y2) / r
    th = np.arctan2(y2, x2)
    arms = 0.5 + 0.5 * np.cos(2 * th - rr * 9.0)
    dens = np.clip(1 - rr, 0, 1) ** 1.5 * (0.35 + 0.65 * arms)
    cv.glow(dens, hexc(col), 0.6)
    cv.glow(np.clip(1 - rr * 4, 0, 1) ** 2, hexc("#fff4e0"), 0.7)


def black_hole(cv, cx, cy, r):
    u = cv.x - cx
    v = (cv.y - cy) / 0.32
    d = np.hypot(u, v)
    disk = np.clip(1 - np.abs(d - r * 2.2) / (r * 1.1), 0, 1) ** 1.5
    streak = 0.6 + 0.4 * np.sin(np.arctan2(v, u) * 7 + d * 0.3)
    cv.glow(disk * streak * (cv.y > cy - r * 0.15), hexc("#ff9a4a"), 0.7)
    cv.glow(disk * streak * (cv.y <= cy - r * 0.15) * 0.6, hexc("#c06aff"), 0.6)
    ringm = np.clip(1 - np.abs(np.hypot(cv.x - cx, cv.y - cy) - r * 1.08) / 1.2, 0, 1)
    cv.glow(ringm, hexc("#ffd8a0"), 0.8)
    hole = circle(cv, cx, cy, r)
    cv.paint(hole, np.zeros(3))


PLANETS = {
    0: [("rock", "#2a5a8a", "#7ab0d0", "#6ab8ff"), ("gas", "#1a3a6a", "#4a8ab0", "#8ac8ff")],
    1: [("gas", "#4a1a5a", "#a04a8a", "#ff8ad8"), ("rock", "#3a2a4a", "#8a6a9a", "#d8a0ff")],
    2: [("rock", "#1a4a3a", "#6a9a6a", "#8affc8"), ("gas", "#1a4a4a", "#5aa08a", "#9affe0")],
    3: [("rock", "#5a1a10", "#b05a2a", "#ffa060"), ("gas", "#6a2a10", "#c88a4a", "#ffc080")],
    4: [("rock", "#6a8aa0", "#d8ecf8", "#c8f0ff"), ("gas", "#3a6a8a", "#a8d0e8", "#d0f4ff")],
    5: [("gas", "#6a4a1a", "#c8a060", "#ffd890"), ("rock", "#5a3a1a", "#a07a4a", "#ffc880")],
    6: [("rock", "#2a102a", "#6a3a5a", "#c86aff"), ("gas", "#3a0a1a", "#8a2a4a", "#ff6a8a")],
}


def level_background(level):
    fam_idx, fam = family(level)
    _, _, deep, neb_a, neb_b, tint = fam
    rng = np.random.default_rng(1000 + level)
    k = list(fam[0]).index(level)
    cv = Canvas(W, H, ss=2)
    # deep gradient: a little lighter toward one corner
    corner = [(0, H), (W, H), (W, 40), (0, 40)][k % 4]
    d = np.hypot(cv.x - corner[0], cv.y - corner[1]) / 400.0
    base = mix(hexc(deep) * 2.2, hexc(deep), np.clip(d, 0, 1))
    cv.paint(np.ones_like(cv.a), base)
    nebula(cv, rng, neb_a, neb_b, 0.32 + 0.06 * (k % 3), cell=90 + 25 * (k % 3))
    stars(cv, rng, tint, 0.8 + 0.3 * ((level * 7) % 3))
    # one feature per level, varied within the family
    feature = (level * 5 + fam_idx) % 4
    if fam_idx == 3 and k == 0 or (fam_idx == 3 and k == 2):
        sun_glow(cv, [330, -10][k // 2], [250, 250][k // 2], 260, "#ff5a1a")
    if fam_idx == 6 and level == 26:
        black_hole(cv, 215, 150, 22)
    elif fam_idx == 4 and k == 1:
        galaxy(cv, rng, 230, 120, 70, "#7ab0ff", 0.5)
    elif fam_idx == 0 and k == 3:
        galaxy(cv, rng, 90, 170, 55, "#6a8aff", -0.4)
    else:
        kind, a, b, atmo = PLANETS[fam_idx][(k + feature) % 2]
        big = (level % 3 == 0)
        r = 70 + (level * 13) % 40 if big else 18 + (level * 11) % 26
        spots = [(300, 230), (40, 215), (270, 90), (60, 100), (170, 250), (330, 150)]
        px, py = spots[(level * 3) % len(spots)]
        if big:
            px, py = [(360, 250), (-30, 270), (330, 300), (160, 330)][level % 4]
        rings = (fam_idx == 5) or (level in (3, 8, 18))
        planet(cv, rng, px, py, r, a, b, kind, atmo, rings=rings, dim=0.62)
        if not big and level % 2 == 0:
            # a small moon nearby
            planet(cv, rng, px - r * 1.6, py - r * 0.9, max(4, r * 0.22), "#3a3a44", "#8a8a90", "rock",
                   "#c0c8ff", dim=0.55)
    # gentle vignette keeps the edges calm
    vig = np.clip(np.hypot((cv.x - W / 2) / W, (cv.y - H / 2) / H) * 1.4 - 0.35, 0, 1)
    cv.rgb *= (1 - 0.35 * vig[..., None])
    return cv.image(opaque=True)


def build():
    return [(f"bild{lv}.jpg", level_background(lv)) for lv in range(1, 27)]
