"""The big ones: skull with its eye and worm, Frankenstein, the crystal, the final dragon.

Each boss takes hits only in a small box; the art puts a glowing, obvious target
exactly there (offsets in the comments are from the sprite's top-left corner).
"""
import math

import numpy as np

from common import (PAL, Canvas, blur, circle, dome_normals, ellipse, fbm, hexc, lines, mix,
                    normals_from_height, poly, rect, ring, shade)
from sprites import body, outline, radial

SKIN = hexc("#7fa86a")
SKIN_DK = hexc("#3f5a38")
COAT = hexc("#2c2540")
SCALE = hexc("#8a2238")
SCALE_DK = hexc("#3a0c1e")
BELLY = hexc("#d8a24a")


# ---------------------------------------------------------------- skull 115x103

def skull():
    rng = np.random.default_rng(600)
    cv = Canvas(115, 103)
    cran = ellipse(cv, 66.0, 40.0, 47.0, 38.5)
    face = poly(cv, [(20, 18), (10, 36), (8, 56), (13, 74), (62, 76), (70, 60), (56, 20)])
    jaw = poly(cv, [(13, 76), (64, 73), (84, 80), (78, 92), (64, 101), (26, 102), (14, 92)])
    cheek = poly(cv, [(56, 56), (84, 60), (96, 76), (84, 84), (60, 78)])
    m = np.clip(cran + face + jaw + cheek, 0, 1)
    outline(cv, m, 1.2)
    nz = fbm(cv.W, cv.H, 60, rng, 4)
    u = (cv.x - 66) / 47
    v = (cv.y - 40) / 38.5
    hgt = np.sqrt(np.clip(1 - u * u - v * v, 0, 1)) * 30
    hgt = np.maximum(hgt, blur(np.clip(face + jaw + cheek, 0, 1), 12) * 22)
    hgt += (nz - 0.5) * 3
    n = normals_from_height(hgt * cv.ss / 4, 0.5)
    base = mix(PAL["bone"], PAL["bone_dk"] * 1.4, np.clip((nz - 0.45) * 2, 0, 1) * 0.5)
    cv.paint(m, shade(n, base, 0.3, 0.85, 0.25, 10))
    # brow ridge shadow and the suture line
    cv.paint(lines(cv, [(60, 8), (70, 18), (78, 12), (88, 22), (98, 18)], 0.8), PAL["bone_dk"], 0.7)
    cv.paint(lines(cv, [(88, 46), (96, 54), (92, 62)], 0.7), PAL["bone_dk"], 0.6)
    # near eye socket: the eye's home, x 20..45, y 30..55
    sock = ellipse(cv, 32.5, 42.5, 14.0, 13.5)
    cv.paint(blur(sock, 6), PAL["bone_dk"] * 0.6, 0.8)
    cv.paint(ellipse(cv, 32.5, 42.5, 12.6, 12.4), hexc("#120608"))
    cv.glow(radial(cv, 34.0, 44.0, 11) ** 1.5, PAL["enemy"], 0.5)
    # far socket: smaller, turned away
    cv.paint(blur(ellipse(cv, 66.0, 41.0, 10.5, 12.0), 5), PAL["bone_dk"] * 0.6, 0.8)
    cv.paint(ellipse(cv, 66.0, 41.5, 8.6, 10.4), hexc("#120608"))
    cv.glow(circle(cv, 65.0, 42.0, 3.0), PAL["enemy"], 1.2)
    cv.glow(circle(cv, 64.4, 41.4, 1.2), PAL["gold"], 1.0)
    # nose cavity
    cv.paint(poly(cv, [(47, 56), (53, 56), (55, 66), (50, 70), (45, 66)]), hexc("#1a0c0c"))
    # teeth: the aimed shots come out of the mouth at (25, 85)
    cv.paint(rect(cv, 15, 79, 64, 92), hexc("#1a0a0a"))
    for row, (y0, y1) in enumerate(((76.5, 84.0), (86.0, 93.5))):
        for k in range(8):
            x0 = 16 + k * 6.0
            tooth = rect(cv, x0, y0, x0 + 5.2, y1, 1.6)
            body(cv, tooth, PAL["bone"] * (1.0 if row == 0 else 0.85), 0.8, amb=0.35, gloss=0.4)
    cv.glow(radial(cv, 32, 86, 9) ** 1.5 * rect(cv, 15, 83, 64, 87), PAL["enemy"], 0.9)
    # cracks
    cv.paint(lines(cv, [(40, 6), (44, 14), (42, 20), (47, 26)], 0.6), PAL["bone_dk"] * 0.7, 0.8)
    return cv.image()


def skull_eye():
    cv = Canvas(25, 25)
    stalk = lines(cv, [(20, 10), (23.5, 8.5)], 3.2)
    outline(cv, np.clip(stalk + circle(cv, 12.5, 12.5, 11.6), 0, 1), 0.9)
    body(cv, stalk, hexc("#b0464f"), 0.8)
    ball = circle(cv, 12.5, 12.5, 11.6)
    n = dome_normals(cv, 12.5, 12.5, 11.6, 11.6)
    cv.paint(ball, shade(n, hexc("#f2e2da"), 0.35, 0.8, 0.8, 30))
    rng = np.random.default_rng(610)
    for _ in range(6):
        a = rng.random() * 2 * math.pi
        pts = [(12.5 + math.cos(a) * 11, 12.5 + math.sin(a) * 11)]
        for s in range(3):
            a += (rng.random() - 0.5) * 0.8
            rr = 11 - (s + 1) * 2.2
            pts.append((12.5 + math.cos(a) * rr, 12.5 + math.sin(a) * rr))
        cv.paint(lines(cv, pts, 0.45) * ball, PAL["enemy"], 0.7)
    # iris looks left, toward the ship
    iris = ellipse(cv, 7.5, 12.5, 4.4, 5.6)
    cv.paint(iris, PAL["enemy"])
    cv.glow(ellipse(cv, 7.5, 12.5, 3.4, 4.6), PAL["gold"], 0.6)
    cv.paint(ellipse(cv, 6.6, 12.5, 1.4, 3.6), PAL["void"])
    cv.glow(circle(cv, 9.0, 9.2, 1.1), np.array([1, 1, 1.0]), 0.9)
    return cv.image()


def worm_segment():
    cv = Canvas(6, 6)
    m = circle(cv, 3, 3, 2.7)
    outline(cv, m, 0.5)
    n = dome_normals(cv, 3, 3, 2.7, 2.7)
    cv.paint(m, shade(n, hexc("#c0505a"), 0.35, 0.85, 0.6, 14))
    return cv.image()


# ---------------------------------------------------------------- Frankenstein 90x130

def franken(i):
    rng = np.random.default_rng(700 + i)
    cv = Canvas(90, 130)
    t = i / 15.0
    pulse = 0.5 + 0.5 * math.sin(2 * math.pi * t)
    bob = 0.6 * math.sin(2 * math.pi * t)
    # coat and shoulders
    torso = poly(cv, [(12, 44 + bob), (78, 44 + bob), (86, 58), (82, 128), (8, 128), (4, 58)])
    arm_l = poly(cv, [(2, 54), (12, 50), (14, 104), (10, 118), (0.5, 118), (0.5, 60)])
    arm_r = poly(cv, [(76, 52), (88, 56), (89.5, 112), (86, 124), (74, 122), (76, 100)])
    head = rect(cv, 24, 3 + bob, 62, 40 + bob, 5)
    neck = rect(cv, 34, 34 + bob, 52, 48 + bob, 2)
    allm = np.clip(torso + arm_l + arm_r + head + neck, 0, 1)
    outline(cv, allm, 1.2)
    body(cv, arm_l, COAT * 1.1, 2.0, gloss=0.2)
    body(cv, arm_r, COAT * 0.9, 2.0, gloss=0.2)
    body(cv, torso, COAT, 3.0, gloss=0.25)
    # lapels and buttons
    cv.paint(lines(cv, [(45, 48), (40, 70), (45, 126)], 0.9), COAT * 0.5, 0.9)
    for by in (80, 96, 112):
        cv.paint(circle(cv, 48, by, 1.4), PAL["steel_lt"], 0.9)
    # belt across the waist
    cv.paint(rect(cv, 6, 112, 84, 118), hexc("#17121f"))
    cv.paint(rect(cv, 52, 111, 60, 119, 1), PAL["steel_lt"] * 0.8)
    # hands
    for hx, hy in ((7, 120), (81, 125)):
        hand = ellipse(cv, hx, hy, 6.0, 5.0)
        body(cv, hand * (cv.y < 130), SKIN, 1.2)
    body(cv, neck, SKIN_DK * 1.3, 1.0)
    body(cv, head, SKIN, 2.2, gloss=0.25)
    # flat-top hair, brow, stitches, glowing eyes
    hair = poly(cv, [(22.5, 1 + bob), (63.5, 1 + bob), (63.5, 11 + bob), (56, 9 + bob), (50, 13 + bob),
                     (42, 9 + bob), (34, 13 + bob), (28, 9 + bob), (22.5, 12 + bob)])
    body(cv, hair, hexc("#161320"), 1.0, gloss=0.3)
    cv.paint(rect(cv, 27, 17 + bob, 59, 21 + bob, 1.5), SKIN_DK, 0.85)
    cv.paint(lines(cv, [(30, 14 + bob), (52, 14 + bob)], 0.6), hexc("#1d2a1a"), 0.9)
    for sx in range(32, 52, 4):
        cv.paint(lines(cv, [(sx, 12.5 + bob), (sx + 1, 15.5 + bob)], 0.5), hexc("#1d2a1a"), 0.9)
    for ex in (34, 51):
        cv.paint(ellipse(cv, ex, 25 + bob, 3.6, 2.4), PAL["void"])
        cv.glow(ellipse(cv, ex - 0.6, 25 + bob, 2.4, 1.6), PAL["gold"], 0.9 + 0.6 * pulse)
    cv.paint(lines(cv, [(36, 33 + bob), (50, 33.5 + bob)], 1.0), hexc("#1d2a1a"), 0.9)
    # neck bolts with sparks jumping between them
    for bx in (18, 68):
        bolt = rect(cv, bx, 36 + bob, bx + 5, 42 + bob, 1)
        body(cv, bolt, PAL["steel_lt"], 0.8, gloss=0.9)
    for side in (20.5, 70.5):
        pts = [(side, 39 + bob)]
        a = math.pi if side < 40 else 0.0
        for s in range(4):
            a += (rng.random() - 0.5) * 1.6
            pts.append((pts[-1][0] + math.cos(a) * 3.2, pts[-1][1] + math.sin(a) * 3.2 - 1.0))
        cv.glow(lines(cv, pts, 0.55), hexc("#c8f4ff"), 1.0 if rng.random() > 0.3 else 0.4)
    # weak spot: the heart cell on the left chest, x 10..35, y 45..95
    cap_t = rect(cv, 10.5, 45.5, 34.5, 51, 1.5)
    cap_b = rect(cv, 10.5, 89, 34.5, 94.5, 1.5)
    tube = rect(cv, 12.5, 50, 32.5, 90, 4)
    cv.paint(tube, hexc("#06140a"))
    level = 56 + 4 * (1 - pulse)
    liquid = tube * (cv.y > level)
    cv.glow(liquid * (0.6 + 0.4 * np.clip((cv.y - level) / 30, 0, 1)), PAL["toxic"], 0.8 + 0.5 * pulse)
    for b in range(5):
        bx = 15 + rng.random() * 15
        by = 88 - ((i * 2.5 + b * 7.3) % 30)
        cv.glow(ring(cv, bx, by, 1.1, 0.5) * liquid, np.array([0.85, 1.0, 0.8]), 0.9)
    arc = [(22.5, 52)]
    for s in range(6):
        arc.append((22.5 + (rng.random() - 0.5) * 12, 52 + (s + 1) * 6))
    cv.glow(lines(cv, arc, 0.6) * tube, np.array([0.9, 1.0, 1.0]), 1.0)
    cv.glow(np.clip(1 - np.abs(cv.x - 15.5) / 0.8, 0, 1) * tube, np.array([1, 1, 1.0]), 0.35)
    body(cv, cap_t, PAL["steel_lt"], 1.0, gloss=0.9)
    body(cv, cap_b, PAL["steel_lt"], 1.0, gloss=0.9)
    cv.glow(blur(tube, 8) * (1 - tube), PAL["toxic"], 0.35 + 0.3 * pulse)
    return cv.image()


# ---------------------------------------------------------------- crystal 126x76

CRYSTAL_OUTLINE = [(0, 38), (14, 24), (28, 18), (48, 8), (68, 2), (88, 4), (106, 8), (118, 20),
                   (125.5, 38), (118, 54), (106, 62), (88, 70), (68, 74.5), (48, 70), (28, 62), (14, 54)]


def crystal():
    cv = Canvas(126, 76)
    m = poly(cv, CRYSTAL_OUTLINE)
    cv.glow(blur(m, 14) * (1 - m), hexc("#6fdcff"), 0.8)
    outline(cv, m, 1.0)
    c = (66.0, 38.0)
    base = hexc("#5a7ee0")
    pts = CRYSTAL_OUTLINE
    for k in range(len(pts)):
        a, b = pts[k], pts[(k + 1) % len(pts)]
        # each facet leans outward from the core: flat normal from its mid direction
        mx, my = (a[0] + b[0]) / 2 - c[0], (a[1] + b[1]) / 2 - c[1]
        ln = math.hypot(mx, my)
        nx, ny = mx / ln * 0.75, my / ln * 0.75
        nz = math.sqrt(1 - nx * nx - ny * ny)
        f = poly(cv, [c, a, b])
        col = shade((np.full_like(cv.x, nx), np.full_like(cv.x, ny), np.full_like(cv.x, nz)),
                    mix(base, hexc("#b36bff"), (k % 3) / 3.0), 0.35, 0.95, 0.9, 8)
        cv.paint(f * m, col)
    # inner facets and a bright core
    inner = [(30, 38), (50, 22), (68, 16), (92, 22), (108, 38), (92, 54), (68, 60), (50, 54)]
    for k in range(len(inner)):
        cv.paint(lines(cv, [inner[k], inner[(k + 1) % len(inner)]], 0.7), hexc("#d8f4ff"), 0.55)
        cv.paint(lines(cv, [inner[k], pts[2 * k + 1 if 2 * k + 1 < len(pts) else 0]], 0.5),
                 hexc("#d8f4ff"), 0.3)
    cv.glow(radial(cv, 68, 38, 26) ** 1.6, hexc("#bff4ff"), 0.9)
    cv.glow(radial(cv, 68, 38, 9), np.array([1, 1, 1.0]), 0.8)
    return cv.image()


# ---------------------------------------------------------------- final dragon 160x148

def dragon():
    rng = np.random.default_rng(800)
    cv = Canvas(160, 148)
    # wings behind everything: two bat wings from the shoulders
    wing_far = poly(cv, [(98, 70), (118, 18), (150, 2), (159, 30), (156, 60), (146, 52), (140, 74),
                         (128, 66), (120, 86)])
    wing_near = poly(cv, [(70, 78), (54, 30), (70, 4), (100, 0.5), (112, 28), (108, 58),
                          (98, 50), (92, 74), (84, 64), (82, 88)])
    tail = lines(cv, [(120, 118), (140, 126), (154, 136), (146, 145), (120, 144), (96, 142)], 7)
    body_m = ellipse(cv, 92, 102, 36, 25)
    hind = poly(cv, [(100, 110), (124, 114), (128, 134), (138, 145), (112, 146), (112, 134), (98, 126)])
    fore = poly(cv, [(50, 104), (62, 110), (48, 130), (32, 142), (18, 147.5), (16, 139), (32, 132), (40, 118)])
    neck = lines(cv, [(78, 92), (62, 86), (46, 78)], 16)
    head = poly(cv, [(52, 62), (60, 74), (54, 88), (36, 94), (14, 92), (2, 86), (6, 80), (24, 78),
                     (30, 70), (40, 62)])
    jaw = poly(cv, [(40, 86), (30, 96), (12, 100), (6, 96), (24, 90)])
    horn1 = poly(cv, [(44, 64), (62, 44), (68, 42), (52, 66)])
    horn2 = poly(cv, [(38, 66), (44, 48), (48, 48), (44, 68)])
    allm = np.clip(wing_far + wing_near + tail + body_m + hind + fore + neck + head + jaw + horn1 + horn2, 0, 1)
    outline(cv, allm, 1.3)

    def membrane(m, dark):
        nz = fbm(cv.W, cv.H, 50, rng, 3)
        col = mix(SCALE_DK * dark, SCALE * 0.8 * dark, nz * 0.8)
        n = normals_from_height(blur(m, 10) * 8 + nz * 2, 1.0)
        cv.paint(m, shade(n, col, 0.4, 0.8, 0.2, 8))

    membrane(wing_far, 0.7)
    for a, b in (((118, 18), (128, 66)), ((150, 2), (140, 74)), ((118, 18), (150, 2))):
        cv.paint(lines(cv, [a, b], 1.2), hexc("#4b1a28"), 0.9)
    body(cv, tail, SCALE * 0.8, 2.5, gloss=0.35)
    body(cv, hind, SCALE * 0.85, 2.0, gloss=0.35)
    for cx_ in (116, 124, 132):
        cv.paint(poly(cv, [(cx_, 144), (cx_ + 5, 144), (cx_ + 1, 147.8)]), PAL["bone"], 0.9)
    scales = fbm(cv.W, cv.H, 10, rng, 2)
    bcol = mix(SCALE, SCALE_DK, scales * 0.6)
    n = normals_from_height(blur(body_m, 18) * 20 + scales * 3, 1.0)
    cv.paint(body_m, shade(n, bcol, 0.3, 0.95, 0.45, 14))
    # belly plates
    for k in range(6):
        yy = 96 + k * 5
        band = ellipse(cv, 70 + k * 3, yy, 14, 2.4) * body_m
        body(cv, band, BELLY * (1.0 - k * 0.06), 0.8, gloss=0.5)
    membrane(wing_near, 1.0)
    for a, b in (((70, 4), (84, 64)), ((100, 0.5), (98, 50)), ((70, 4), (100, 0.5)), ((54, 30), (70, 4))):
        cv.paint(lines(cv, [a, b], 1.5), hexc("#5b2232"), 0.95)
    cv.paint(poly(cv, [(68, 1), (72, 5), (66, 6)]), PAL["bone"], 0.9)
    body(cv, neck, SCALE, 3.0, gloss=0.4)
    body(cv, fore, SCALE * 0.95, 2.0, gloss=0.35)
    # talons at the foreleg: the tower shots leave from (20, 140)
    for tx, ty in ((14.5, 143), (18, 146.5), (22.5, 147.2)):
        cv.paint(poly(cv, [(tx + 4, ty - 3), (tx + 6, ty - 1), (tx, ty)]), PAL["bone"], 0.95)
    cv.glow(radial(cv, 22.5, 142.5, 5) ** 1.3, PAL["engine"], 1.1)
    body(cv, horn1, PAL["bone"] * 0.9, 1.0, gloss=0.5)
    body(cv, horn2, PAL["bone"] * 0.8, 1.0, gloss=0.5)
    body(cv, jaw, SCALE * 0.8, 1.2, gloss=0.3)
    body(cv, head, SCALE * 1.1, 2.0, gloss=0.5)
    # fangs, nostril, eye
    for fx in (10, 16, 22):
        cv.paint(poly(cv, [(fx, 90), (fx + 3, 90), (fx + 1.5, 94.5)]), PAL["bone"], 0.95)
    cv.glow(ellipse(cv, 38, 71, 4.0, 2.0), PAL["gold"], 1.3)
    cv.glow(circle(cv, 37, 70.6, 0.9), PAL["hot"], 1.0)
    cv.paint(circle(cv, 6, 82, 1.0), PAL["void"], 0.9)
    cv.glow(radial(cv, 14, 96, 9) ** 2, PAL["engine"], 0.8)
    # weak spot: the furnace heart, x 40..65, y 90..120, seen through the ribs
    heart = rect(cv, 40.5, 90.5, 64.5, 119.5, 6)
    cv.paint(heart, hexc("#1a0505"))
    cv.glow(radial(cv, 52.5, 105, 16) ** 0.9 * heart, PAL["engine"], 1.4)
    cv.glow(radial(cv, 51, 103, 8) * heart, PAL["hot"], 1.2)
    for k in range(4):
        yy = 95 + k * 7
        rib = lines(cv, [(41, yy - 1), (52, yy + 1.5), (64, yy - 1)], 1.4)
        body(cv, rib * heart, PAL["bone"] * 0.8, 0.5, gloss=0.3)
    cv.glow(blur(heart, 10) * (1 - heart), PAL["engine"], 0.6)
    return cv.image()


def build():
    out = [("schaedel.png", skull()), ("schaedelauge.png", skull_eye()),
           ("schaedelteil.png", worm_segment())]
    for i in range(15):
        out.append((f"fs{i + 1}.png", franken(i)))
    out.append(("kristall1.png", crystal()))
    out.append(("drachenx.png", dragon()))
    return out
