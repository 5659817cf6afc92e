"""Actor sprites: the ship, shots, pickups, effects and every enemy but the big bosses.

Sizes that the game's hit boxes assume are fixed here as constants; where the
game gives no size, the chosen one is noted beside the sprite and explained in
the asset notes (the image is made to cover what the game treats as hit).
"""
import math

import numpy as np

from common import (PAL, Canvas, bevel_normals, blur, circle, dome_normals, ellipse,
                    fbm, lines, mix, poly, rim, ring, shade, hexc)


def body(cv, mask, base, bevel=1.2, amb=0.32, diff=0.9, gloss=0.55, power=22, strength=1.0,
         gloss_col=None):
    n = bevel_normals(mask, bevel * cv.ss, strength)
    cv.paint(mask, shade(n, base, amb, diff, gloss, power, gloss_col))


def outline(cv, mask, width=0.9, color=None, alpha=0.9):
    """Dark rim under a shape: keeps the silhouette readable on light nebulae."""
    cv.paint(rim(mask, width * cv.ss), PAL["void"] if color is None else color, alpha)


def sphere(cv, cx, cy, r, base, amb=0.25, diff=0.95, gloss=0.7, power=30, ry=None):
    ry = r if ry is None else ry
    m = ellipse(cv, cx, cy, r, ry)
    n = dome_normals(cv, cx, cy, r, ry)
    cv.paint(m, shade(n, base, amb, diff, gloss, power))
    return m


def radial(cv, cx, cy, r):
    return np.clip(1.0 - np.hypot(cv.x - cx, cv.y - cy) / r, 0, 1)


def rot(pts, ang, cx, cy):
    c, s = math.cos(ang), math.sin(ang)
    return [(cx + (px - cx) * c - (py - cy) * s, cy + (px - cx) * s + (py - cy) * c) for px, py in pts]


# ---------------------------------------------------------------- ship 32x15

def ship_frame(i, rng_phase):
    cv = Canvas(32, 15)
    # exhaust first, under the hull: length and heat flicker over the 10 frames
    t = i / 10.0
    flick = 0.5 + 0.5 * math.sin(2 * math.pi * (t * 3) + rng_phase[i])
    length = 4.8 + 1.8 * flick
    fx = 6.6 - length
    tt = (6.8 - cv.x) / length
    hw = (2.3 + 0.5 * flick) * np.clip(1 - tt, 0, 1) ** 0.5
    cone = np.clip((hw - np.abs(cv.y - 7.5)) / 0.6, 0, 1) * (tt >= 0) * (tt <= 1)
    cv.glow(cone * np.clip(1.3 - tt, 0, 1), PAL["engine"], 1.1)
    hwc = 1.2 * np.clip(1 - tt * 1.4, 0, 1) ** 0.5
    corem = np.clip((hwc - np.abs(cv.y - 7.5)) / 0.5, 0, 1) * (tt >= 0)
    cv.glow(corem, PAL["hot"], 1.0)
    cv.glow(np.clip(1 - np.hypot((cv.x - fx - 0.5) / 2.0, (cv.y - 7.5) / 1.2), 0, 1) * 0.5,
            PAL["player"], 0.8)

    wing_top = poly(cv, [(15.5, 5.2), (9.5, 0.4), (6.0, 0.6), (8.2, 5.4)])
    wing_bot = poly(cv, [(15.5, 9.8), (9.5, 14.6), (6.0, 14.4), (8.2, 9.6)])
    hull = poly(cv, [(7.0, 5.2), (13.0, 3.6), (22.0, 4.4), (28.0, 6.0), (31.8, 7.5),
                     (28.0, 9.0), (22.0, 10.6), (13.0, 11.4), (7.0, 9.8)])
    nozzle = poly(cv, [(6.2, 5.8), (8.4, 5.4), (8.4, 9.6), (6.2, 9.2)])
    everything = np.clip(wing_top + wing_bot + hull + nozzle, 0, 1)
    outline(cv, everything, 0.8)
    body(cv, wing_top, PAL["steel"], 1.0)
    body(cv, wing_bot, PAL["steel"] * 0.85, 1.0)
    # cyan stripe along each wing
    cv.paint(lines(cv, [(8.2, 1.6), (12.6, 4.8)], 0.9), PAL["player"], 0.9)
    cv.paint(lines(cv, [(8.2, 13.4), (12.6, 10.2)], 0.9), PAL["player_dk"], 0.9)
    body(cv, nozzle, PAL["steel_dk"], 0.6)
    body(cv, hull, PAL["steel_lt"] * 0.95, 1.6, amb=0.3, diff=0.8, gloss=0.6)
    # darker engine block at the back, red warning band
    cv.paint(hull * np.clip((11.5 - cv.x) / 0.6, 0, 1), PAL["steel"] * 0.7, 0.8)
    cv.paint(hull * np.clip(1 - np.abs(cv.x - 12.6) / 0.45, 0, 1), PAL["enemy"], 0.8)
    # belly shadow line and panel seam
    cv.paint(lines(cv, [(12.0, 9.6), (27.0, 8.4)], 0.5), PAL["steel"], 0.6)
    cv.paint(lines(cv, [(16.0, 4.4), (16.0, 10.6)], 0.35), PAL["steel"], 0.5)
    # canopy
    can = ellipse(cv, 21.5, 6.2, 4.2, 1.5)
    n = dome_normals(cv, 21.5, 6.2, 4.2, 1.5)
    cv.paint(can, shade(n, PAL["player_dk"] * 1.1, 0.35, 0.8, 1.0, 16, PAL["glass"]))
    # nose gun tip
    cv.paint(circle(cv, 30.6, 7.5, 0.7), PAL["player"], 0.9)
    return cv.image()


def ship():
    rng = np.random.default_rng(11)
    ph = rng.random(10) * 1.4
    return [ship_frame(i, ph) for i in range(10)]


# ---------------------------------------------------------------- player shots

SHOT_COLOURS = [
    "#48c8ff", "#48c8ff", "#46ffd2", "#7dff5a", "#e8ff4a", "#ffc43a",
    "#ff8a34", "#ff4f5e", "#ff5cd0", "#d48cff",
]
# index 0 is never shown (shot level >= 1) but is loaded: same as level 1
SHOT_SIZES = [(8, 3), (8, 3), (9, 3), (9, 4), (10, 4), (10, 5), (11, 5), (11, 5), (12, 5), (12, 5)]


def player_shot(idx):
    w, h = SHOT_SIZES[idx]
    cv = Canvas(w, h)
    col = hexc(SHOT_COLOURS[idx])
    cy = min(1.5, h / 2.0) if h <= 3 else h / 2.0 - 0.5
    # the hit point is the top-left pixel: keep the bolt's core high in the image
    cy = 1.5 if h <= 4 else 2.0
    rx = w / 2.0
    glow = np.clip(1 - np.hypot((cv.x - rx) / rx, (cv.y - cy) / (h / 2.0 + 0.3)), 0, 1)
    cv.glow(glow ** 0.7, col, 1.1)
    core = np.clip(1 - np.hypot((cv.x - rx - 0.8) / (rx * 0.8), (cv.y - cy) / (0.55 + 0.12 * idx)), 0, 1)
    cv.glow(core, PAL["hot"], 1.4)
    return cv.image()


# ---------------------------------------------------------------- meteors 21x18

METEOR_TONES = ["#8a7a66", "#7a5a4a", "#5e6270", "#9a8a74"]


def meteor(k):
    rng = np.random.default_rng(100 + k)
    cv = Canvas(21, 18)
    cx, cy = 10.5, 9.0
    n = 11 + k
    pts = []
    for j in range(n):
        a = 2 * math.pi * j / n + rng.random() * 0.3 + k * 0.7
        rr = 0.78 + 0.22 * rng.random()
        pts.append((cx + math.cos(a) * 10.0 * rr, cy + math.sin(a) * 8.6 * rr))
    m = poly(cv, pts)
    m = np.clip(blur(m, 2) * 1.6 - 0.3, 0, 1)
    outline(cv, m, 0.8)
    # bumpy height: dome + noise + craters
    u = (cv.x - cx) / 10.0
    v = (cv.y - cy) / 8.6
    hgt = np.sqrt(np.clip(1 - u * u - v * v, 0, 1)) * 1.2
    nz = fbm(cv.W, cv.H, 24, rng, 4)
    hgt += (nz - 0.5) * 0.5
    for _ in range(3 + k % 2):
        qx, qy = cx + (rng.random() - 0.5) * 11, cy + (rng.random() - 0.5) * 9
        qr = 1.4 + rng.random() * 1.8
        d = np.hypot(cv.x - qx, cv.y - qy) / qr
        hgt -= np.clip(1 - d * d, 0, 1) * 0.45
        hgt += np.clip(1 - (d - 1.15) ** 2 * 8, 0, 1) * 0.12
    from common import normals_from_height
    nrm = normals_from_height(hgt, 10.0)
    base = hexc(METEOR_TONES[k]) * (0.85 + 0.3 * nz[..., None])
    cv.paint(m, shade(nrm, base, 0.22, 1.05, 0.15, 10))
    return cv.image()


# ---------------------------------------------------------------- explosion 20x20

def explosion(i):
    rng = np.random.default_rng(200 + i)
    cv = Canvas(20, 20)
    nz = fbm(cv.W, cv.H, 20, rng, 4)
    d = np.hypot(cv.x - 10, cv.y - 10)
    r = [4.5, 7.0, 8.8, 9.6][i]
    edge = d / r + (nz - 0.5) * 0.6
    heat = np.clip(1 - edge, 0, 1)
    if i < 3:
        fire = [np.array([1.0, 0.95, 0.7]), PAL["engine"], np.array([0.9, 0.3, 0.1])][i]
        smoke = np.clip((1 - edge) * 2.0, 0, 1) * (0.2 + 0.25 * i)
        cv.paint(smoke, np.array([0.16, 0.12, 0.12]), 0.8)
        cv.glow(heat ** (0.6 + i * 0.3), fire, 1.6 - 0.3 * i)
        core = np.clip(1 - d / (r * (0.55 - 0.13 * i)), 0, 1)
        cv.glow(core, PAL["hot"], 1.4 - 0.4 * i)
    else:
        ringm = np.clip(1 - np.abs(edge - 0.8) * 4, 0, 1)
        cv.paint(ringm, np.array([0.22, 0.17, 0.16]), 0.55)
        cv.glow(ringm * (nz > 0.5), np.array([0.7, 0.2, 0.05]), 0.5)
    return cv.image()


# ---------------------------------------------------------------- debris 7x7

def debris(k):
    rng = np.random.default_rng(300 + k)
    cv = Canvas(7, 7)
    n = 5 + k % 3
    pts = []
    for j in range(n):
        a = 2 * math.pi * j / n + rng.random() * 0.5
        rr = 2.0 + rng.random() * 1.3
        pts.append((3.5 + math.cos(a) * rr, 3.5 + math.sin(a) * rr))
    m = poly(cv, pts)
    outline(cv, m, 0.6)
    if k == 4:
        body(cv, m, np.array([0.9, 0.4, 0.1]), 0.6, amb=0.6, gloss=0.8)
        cv.glow(circle(cv, 3.3, 3.3, 1.6), PAL["hot"], 0.8)
    else:
        body(cv, m, hexc(METEOR_TONES[k % 4]) * 1.1, 0.6, amb=0.3, gloss=0.3)
    return cv.image()


# ---------------------------------------------------------------- cash coin 13x13

def cash(i):
    cv = Canvas(13, 13)
    th = 2 * math.pi * i / 15
    c = math.cos(th)
    wf = max(0.14, abs(c))
    cx, cy, r = 6.5, 6.5, 5.6
    rx = r * wf
    # rim thickness shows as the coin turns edge-on
    thick = 1.1 * math.sqrt(max(0.0, 1 - wf * wf))
    side = 1 if math.sin(th) >= 0 else -1
    edge = ellipse(cv, cx + side * thick * 0.5, cy, rx + thick * 0.5, r)
    outline(cv, edge, 0.7)
    cv.paint(edge, PAL["gold_dk"])
    face = ellipse(cv, cx - side * thick * 0.5, cy, rx, r)
    n = dome_normals(cv, cx - side * thick * 0.5, cy, rx, r)
    n = (n[0] * 0.35, n[1] * 0.35, np.sqrt(np.clip(1 - (n[0] * 0.35) ** 2 - (n[1] * 0.35) ** 2, 0, 1)))
    shade_face = shade(n, PAL["gold"], 0.45, 0.75, 0.9, 12)
    cv.paint(face, shade_face)
    # embossed inner ring and a star, squeezed with the face
    u = (cv.x - (cx - side * thick * 0.5)) / max(wf, 1e-3)
    v = cv.y - cy
    rr = np.hypot(u, v)
    band = np.clip(1 - np.abs(rr - 4.0) / 0.45, 0, 1) * face
    cv.paint(band, PAL["gold_dk"] * 1.1, 0.9)
    ang = np.arctan2(v, u)
    star_r = 1.3 + 1.3 * (0.5 + 0.5 * np.cos(5 * ang))
    star = np.clip((star_r - rr) / 0.5, 0, 1) * face
    cv.paint(star, PAL["gold_dk"] * 1.3, 0.85 * wf)
    # glint: a four-point sparkle on two frames
    if i in (3, 4):
        gx, gy = 4.0, 3.6
        sp = np.clip(1 - np.abs(cv.x - gx) / 0.35, 0, 1) * np.clip(1 - np.abs(cv.y - gy) / 3.0, 0, 1)
        sp = np.maximum(sp, np.clip(1 - np.abs(cv.y - gy) / 0.35, 0, 1) * np.clip(1 - np.abs(cv.x - gx) / 3.0, 0, 1))
        cv.glow(sp, np.array([1.0, 1.0, 0.9]), 1.0 if i == 3 else 0.6)
    return cv.image()


# ---------------------------------------------------------------- front shield 15x20

def front_shield(i):
    cv = Canvas(15, 20)
    # arc bulging forward from the ship's nose
    cx, cy = -9.0, 10.0
    d = np.hypot(cv.x - cx, (cv.y - cy) * 1.05)
    r = 21.0
    band = np.clip(1 - np.abs(d - r) / 2.4, 0, 1)
    fall = np.clip(1 - np.abs(cv.y - cy) / 10.5, 0, 1) ** 0.6
    ph = i * math.pi / 2
    wave = 0.65 + 0.35 * np.sin(cv.y * 1.3 - ph * 1.0 + np.sin(cv.x))
    cv.glow(band * fall * wave, PAL["player"], 1.2)
    cv.glow(np.clip(1 - np.abs(d - r - 0.4) / 0.7, 0, 1) * fall, PAL["glass"], 0.9)
    inner = np.clip(1 - (r - d) / 8, 0, 1) * (d < r) * fall
    cv.glow(inner * 0.35, PAL["player_dk"], 0.9)
    # moving sparkles along the arc
    for s in range(3):
        yy = 3 + ((i * 4 + s * 6.5) % 15)
        xx = cx + math.sqrt(max(0.0, r * r - ((yy - cy) / 1.05) ** 2 * 1.05 ** 2))
        cv.glow(circle(cv, xx, yy, 1.0), PAL["hot"], 0.9)
    return cv.image()


# ---------------------------------------------------------------- wave enemy 29x27

def wave_enemy():
    cv = Canvas(29, 27)
    fin_t = poly(cv, [(14, 8), (22, 0.6), (28.6, 1.2), (24, 9.5)])
    fin_b = poly(cv, [(14, 19), (22, 26.4), (28.6, 25.8), (24, 17.5)])
    barrel = poly(cv, [(0.4, 5.4), (10, 5.2), (12, 6.5), (12, 8.8), (10, 9.4), (0.4, 8.0)])
    claw = poly(cv, [(2.5, 17.5), (10, 15), (12, 18), (7.5, 21.5), (3.5, 21.0)])
    hullm = ellipse(cv, 16.5, 13.5, 11.0, 8.8)
    allm = np.clip(fin_t + fin_b + barrel + claw + hullm, 0, 1)
    outline(cv, allm, 0.9)
    body(cv, fin_t, PAL["enemy_dk"] * 1.4, 1.0)
    body(cv, fin_b, PAL["enemy_dk"] * 1.2, 1.0)
    cv.paint(lines(cv, [(17, 8), (25, 1.8)], 0.8), PAL["enemy_lt"], 0.8)
    cv.paint(lines(cv, [(17, 19), (25, 25.2)], 0.8), PAL["enemy"], 0.7)
    body(cv, barrel, PAL["steel"], 0.9)
    body(cv, claw, PAL["steel"] * 0.8, 0.9)
    n = dome_normals(cv, 16.5, 13.5, 11.0, 8.8)
    cv.paint(hullm, shade(n, PAL["enemy"], 0.25, 0.95, 0.6, 18))
    # armour bands
    for bx in (19.5, 23.5):
        band = np.clip(1 - np.abs(cv.x - bx) / 0.45, 0, 1) * hullm
        cv.paint(band, PAL["enemy_dk"], 0.7)
    # muzzle glow at the gun (shots start at the left edge, 6 px down)
    cv.glow(circle(cv, 1.2, 6.7, 1.6), PAL["enemy_lt"], 0.9)
    # eye
    eye = ellipse(cv, 9.5, 13.5, 3.0, 2.6)
    cv.paint(eye, PAL["void"])
    cv.glow(ellipse(cv, 9.0, 13.4, 2.1, 1.8), PAL["gold"], 1.3)
    cv.glow(circle(cv, 8.3, 12.8, 0.7), PAL["hot"], 1.0)
    return cv.image()


# ---------------------------------------------------------------- homing drone 20x20

DRONE_DIRS = [(-1, 0), (1, 0), (0, -1), (0, 1), (-1, -1), (1, -1), (1, 1), (-1, 1)]


def drone(k):
    dx, dy = DRONE_DIRS[k]
    ang = math.atan2(dy, dx)
    cv = Canvas(20, 20)
    c = (10.0, 10.0)
    dart = rot([(19.0, 10.0), (5.5, 2.8), (8.6, 10.0), (5.5, 17.2)], ang, *c)
    spine = rot([(17.0, 10.0), (9.5, 8.3), (9.5, 11.7)], ang, *c)
    pod = rot([(7.0, 10.0)], ang, *c)[0]
    m = poly(cv, dart)
    outline(cv, m, 0.9)
    # thruster glow behind the tail
    cv.glow(radial(cv, pod[0], pod[1], 4.5) ** 1.3, PAL["toxic"], 1.2)
    cv.glow(circle(cv, pod[0], pod[1], 1.2), PAL["hot"], 0.9)
    body(cv, m, PAL["violet"], 1.0, gloss=0.6)
    body(cv, poly(cv, spine), PAL["violet_dk"] * 1.6, 0.6)
    eye = rot([(13.5, 10.0)], ang, *c)[0]
    cv.glow(circle(cv, eye[0], eye[1], 1.5), PAL["toxic"], 1.3)
    return cv.image()


# ---------------------------------------------------------------- enemy shots

def aimed_shot(i):
    cv = Canvas(15, 15)
    c = 7.5
    cv.glow(radial(cv, c, c, 7.4) ** 1.6, PAL["enemy"], 1.4)
    a0 = i * math.pi / 6
    for j in range(4):
        a = a0 + j * math.pi / 2
        p = [(c + math.cos(a) * 7.0, c + math.sin(a) * 7.0),
             (c + math.cos(a + 0.35) * 2.4, c + math.sin(a + 0.35) * 2.4),
             (c + math.cos(a - 0.35) * 2.4, c + math.sin(a - 0.35) * 2.4)]
        cv.glow(poly(cv, p), PAL["enemy_lt"], 0.9)
    cv.glow(circle(cv, c, c, 3.2), PAL["gold"], 1.1)
    cv.glow(circle(cv, c - 0.6, c - 0.6, 1.7), PAL["hot"], 1.2)
    return cv.image()


def aimed_shot3(i):
    rng = np.random.default_rng(400 + i)
    cv = Canvas(20, 20)
    c = 10.0
    cv.glow(radial(cv, c, c, 9.8) ** 1.5, PAL["toxic"], 1.2)
    # crackling arcs: jagged lines from the core outward
    for j in range(4):
        a = rng.random() * 2 * math.pi
        pts = [(c, c)]
        rr = 0
        while rr < 8.5:
            rr += 2.0 + rng.random()
            a += (rng.random() - 0.5) * 0.9
            pts.append((c + math.cos(a) * rr, c + math.sin(a) * rr))
        cv.glow(lines(cv, pts, 0.55), np.array([0.85, 1.0, 0.75]), 0.9)
    cv.glow(circle(cv, c, c, 4.4), PAL["toxic"], 1.0)
    cv.glow(circle(cv, c - 0.7, c - 0.7, 2.4), PAL["hot"], 1.2)
    return cv.image()


def ring_shot(i):
    cv = Canvas(15, 15)
    c = 7.5
    r = [4.6, 5.4, 6.1][i]
    cv.glow(radial(cv, c, c, 7.4) ** 2, PAL["violet"], 1.0)
    cv.glow(ring(cv, c, c, r, 1.4), PAL["violet"], 1.3)
    cv.glow(ring(cv, c, c, r, 0.6), np.array([1.0, 0.8, 1.0]), 0.8)
    cv.glow(circle(cv, c, c, 2.4 - 0.4 * i), np.array([1.0, 0.7, 1.0]), 1.2)
    return cv.image()


# ---------------------------------------------------------------- killer egg 100x50

def killer_egg(i):
    rng = np.random.default_rng(500)
    cv = Canvas(100, 50)
    p = 0.5 + 0.5 * math.sin(2 * math.pi * i / 15)
    br = 1.0 + 0.6 * p
    cx, cy, rx, ry = 56.0, 25.0, 43.0 + 0.6 * p, 22.5 + 0.4 * p
    shell = ellipse(cv, cx, cy, rx, ry)
    # narrow front: the weak spot's collar at the left side
    snout = ellipse(cv, 17.0, 24.0, 13.0, 14.0)
    m = np.clip(shell + snout, 0, 1)
    outline(cv, m, 1.0)
    nz = fbm(cv.W, cv.H, 40, rng, 4)
    u = (cv.x - cx) / rx
    v = (cv.y - cy) / ry
    h = np.sqrt(np.clip(1 - u * u - v * v, 0, 1))
    h = np.maximum(h, np.sqrt(np.clip(1 - ((cv.x - 17) / 13) ** 2 - ((cv.y - 24) / 14) ** 2, 0, 1)) * 0.8)
    from common import normals_from_height
    # plates: ridges every few pixels across the shell
    ridges = 0.07 * np.cos((cv.x - cx) * 0.55 + (nz - 0.5) * 3)
    n = normals_from_height(h * 18 * cv.ss / 4 + ridges * cv.ss * 2, 0.25)
    base = mix(PAL["violet_dk"] * 1.3, PAL["toxic_dk"], np.clip(nz * 1.4 - 0.3, 0, 1))
    cv.paint(m, shade(n, base, 0.3, 1.0, 0.55, 16))
    # veins that glow with the pulse
    vein = np.clip(1 - np.abs(nz - 0.52) / 0.018, 0, 1) * shell * (cv.x > 28)
    cv.glow(vein, PAL["toxic"] * 0.6, 0.9 * br)
    # spots
    for j in range(7):
        sx = 36 + rng.random() * 55
        sy = 10 + rng.random() * 30
        cv.glow(circle(cv, sx, sy, 1.2 + rng.random()) * shell, PAL["toxic"], 0.6 * br)
    # weak spot: a lidded eye in the snout, inside x 0..20, y 12..36
    lid = ellipse(cv, 10.5, 24.0, 9.0, 10.5)
    cv.paint(lid, PAL["void"], 0.95)
    eye = ellipse(cv, 10.5, 24.0, 7.4, 8.6 * (0.75 + 0.25 * p))
    cv.glow(eye, PAL["enemy"], 1.0 + 0.4 * p)
    cv.glow(ellipse(cv, 9.8, 24.0, 4.6, 6.0 * (0.75 + 0.25 * p)), PAL["gold"], 1.0 + 0.5 * p)
    cv.paint(ellipse(cv, 7.6, 24.0, 1.5, 4.2), PAL["void"], 0.9)
    cv.glow(circle(cv, 12.5, 20.5, 1.2), PAL["hot"], 0.9)
    cv.glow(ring(cv, 10.5, 24.0, 10.0, 1.4), PAL["enemy_lt"], 0.35 + 0.35 * p)
    return cv.image()


# ---------------------------------------------------------------- mine 50x50

def mine(i):
    cv = Canvas(50, 50)
    c = 25.0
    spin = i * (math.pi / 4) / 15  # 8 spikes: 45 degrees per full cycle
    p = 0.5 + 0.5 * math.cos(2 * math.pi * i / 15)
    spikes = np.zeros_like(cv.a)
    for j in range(8):
        a = spin + j * math.pi / 4
        tip = (c + math.cos(a) * 24.0, c + math.sin(a) * 24.0)
        l = (c + math.cos(a + 0.22) * 14.0, c + math.sin(a + 0.22) * 14.0)
        r = (c + math.cos(a - 0.22) * 14.0, c + math.sin(a - 0.22) * 14.0)
        spikes = np.maximum(spikes, poly(cv, [tip, l, r]))
    ball = circle(cv, c, c, 15.5)
    outline(cv, np.clip(spikes + ball, 0, 1), 1.0)
    body(cv, spikes, PAL["steel_lt"] * 0.9, 0.8, gloss=0.9)
    n = dome_normals(cv, c, c, 15.5, 15.5)
    cv.paint(ball, shade(n, PAL["steel_dk"] * 1.6, 0.3, 0.9, 0.8, 28))
    # lights between the spikes blink in turn
    for j in range(8):
        a = spin + (j + 0.5) * math.pi / 4
        lx, ly = c + math.cos(a) * 11.5, c + math.sin(a) * 11.5
        on = 0.35 + 0.65 * max(0.0, math.cos(2 * math.pi * (i / 15.0 - j / 8.0)))
        cv.glow(circle(cv, lx, ly, 1.5), PAL["enemy"], 1.3 * on)
    # core window
    cv.paint(circle(cv, c, c, 6.2), PAL["void"])
    cv.glow(radial(cv, c, c, 6.0) ** 0.8, PAL["enemy"], 1.0 + p)
    cv.glow(circle(cv, c, c, 2.0 + 1.2 * p), PAL["gold"], 1.2)
    cv.glow(ring(cv, c, c, 6.2, 0.8), PAL["steel_lt"], 0.4)
    return cv.image()


# ---------------------------------------------------------------- small things

def tower_shot():
    cv = Canvas(5, 5)
    cv.glow(radial(cv, 2.5, 2.5, 2.6) ** 0.8, PAL["engine"], 1.4)
    cv.glow(circle(cv, 2.3, 2.3, 1.1), PAL["hot"], 1.2)
    return cv.image()


def chain_segment():
    cv = Canvas(10, 10)
    m = circle(cv, 5, 5, 4.4)
    outline(cv, m, 0.8)
    n = dome_normals(cv, 5, 5, 4.4, 4.4)
    cv.paint(m, shade(n, hexc("#d19a2a"), 0.3, 0.9, 0.9, 20))
    cv.glow(ring(cv, 5, 5, 2.6, 0.9), hexc("#5ff2d6"), 0.9)
    cv.glow(circle(cv, 5, 5, 1.3), hexc("#b4fff0"), 0.9)
    return cv.image()


def wall_block():
    """Opaque 12x12 block (BMP, no alpha): armour plate with a red indicator."""
    cv = Canvas(12, 12)
    from common import rect
    m = rect(cv, 0, 0, 12, 12)
    cv.paint(m, PAL["void"])
    inner = rect(cv, 0.5, 0.5, 11.5, 11.5, 1.2)
    body(cv, inner, hexc("#6a4f7a"), 1.3, gloss=0.5)
    cv.paint(rect(cv, 3.2, 3.2, 8.8, 8.8, 0.8), hexc("#2a1f36"), 0.9)
    cv.glow(circle(cv, 6, 6, 1.6), PAL["enemy"], 1.2)
    cv.glow(circle(cv, 5.6, 5.6, 0.6), PAL["hot"], 0.8)
    return cv.image(opaque=True)


def powerup():
    cv = Canvas(30, 15)
    from common import rect, text_mask, FONT_UI
    cv.glow(np.clip(1 - np.hypot((cv.x - 15) / 15, (cv.y - 7.5) / 7.5), 0, 1) ** 1.5, PAL["toxic"], 0.8)
    cap = rect(cv, 2.0, 2.2, 28.0, 12.8, 5.3)
    outline(cv, cap, 0.8)
    left = cap * (cv.x < 15)
    right = cap * (cv.x >= 15)
    body(cv, left, hexc("#e9f3ff"), 2.0, gloss=0.8)
    body(cv, right, PAL["toxic"] * 0.9, 2.0, gloss=0.8)
    cv.paint(np.clip(1 - np.abs(cv.x - 15) / 0.5, 0, 1) * cap, PAL["steel_dk"], 0.8)
    t = text_mask(cv, "P", FONT_UI, 8.5, 8.6, 7.6, anchor="mm")
    cv.paint(t, PAL["toxic_dk"])
    t2 = text_mask(cv, "+", FONT_UI, 10, 21.4, 7.2, anchor="mm")
    cv.paint(t2, np.array([1, 1, 1.0]))
    return cv.image()


def build():
    """Ordered (file name, image) pairs of the actor sprites."""
    out = []
    for i, im in enumerate(ship()):
        out.append((f"schiffx{i + 1}.png", im))
    for i in range(10):
        out.append(("schussx.png" if i == 0 else f"schussx{i + 1}.png", player_shot(i)))
    for k in range(4):
        out.append((f"meteor{k + 1}x.png", meteor(k)))
    for i in range(4):
        out.append((f"exp{i + 1}x.png", explosion(i)))
    for k in range(5):
        out.append((f"xkmeteor{k + 1}.png", debris(k)))
    for i in range(15):
        out.append((f"cash{i}x.png", cash(i)))
    for i in range(4):
        out.append((f"xschild{i + 1}.png", front_shield(i)))
    out.append(("xgegner2.png", wave_enemy()))
    for i in range(3):
        out.append((f"eschock{i + 1}x.png", aimed_shot(i)))
    for i in range(15):
        out.append((f"killerei{i + 1}.png", killer_egg(i)))
    for k in range(8):
        out.append((f"xgegner4{'abcdefgh'[k]}.png", drone(k)))
    out.append(("powerup1.png", powerup()))
    for i in range(15):
        out.append((f"mine{i + 1}.png", mine(i)))
    for i in range(3):
        out.append((f"mschock{i + 1}x.png", ring_shot(i)))
    for i in range(3):
        out.append((f"fschock{i + 1}x.png", aimed_shot3(i)))
    out.append(("drachenteil1.png", chain_segment()))
    out.append(("turmschuss.png", tower_shot()))
    return out


def build_bmp():
    return [("quadrat.bmp", wall_block())]
