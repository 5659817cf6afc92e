"""Screens and heads-up display: title, buttons, pointer, shop, skull banner, game-over title.

Every panel shares one look: dark blue steel, bevel lit from the top-left,
cyan rim light, text in the game's text blue.
"""
import math

import numpy as np

from common import (FONT_LOGO, FONT_TECH, FONT_UI, PAL, Canvas, blur, circle, dome_normals,
                    ellipse, fbm, hexc, lines, mix, poly, rect, ring, shade, text_mask)
from sprites import body, outline, radial, ship_frame
import bosses
import sprites

CYAN = PAL["player"]


def panel(cv, x0, y0, x1, y1, r=3.0, base=None, inset=False, rim_col=None):
    """A bevelled plate; inset panels are dark wells (light falls on their lower-right lip)."""
    m = rect(cv, x0, y0, x1, y1, r)
    if inset:
        lip = rect(cv, x0 - 1, y0 - 1, x1 + 1, y1 + 1, r + 1)
        body(cv, lip, PAL["steel"] * 0.8, 0.8, gloss=0.4)
        well = m
        cv.paint(well, PAL["panel"])
        # shadow under the top-left edge of the well
        sh = np.clip(m - np.roll(np.roll(m, 2 * cv.ss, 0), 2 * cv.ss, 1), 0, 1)
        cv.paint(blur(sh, 3), PAL["void"], 0.8)
    else:
        body(cv, m, PAL["steel_dk"] * 1.5 if base is None else base, 1.5, amb=0.45, gloss=0.35)
    if rim_col is not None:
        edge = np.clip(m - rect(cv, x0 + 0.8, y0 + 0.8, x1 - 0.8, y1 - 0.8, max(0.0, r - 0.8)), 0, 1)
        cv.glow(edge, rim_col, 0.6)
    return m


def glow_text(cv, txt, size, x, y, font=FONT_UI, col=None, anchor="mm", glow_col=None, stroke=0.0):
    col = CYAN if col is None else col
    t = text_mask(cv, txt, font, size, x, y, anchor, stroke)
    cv.glow(blur(t, 2.5 * cv.ss / 4 * 2), col if glow_col is None else glow_col, 0.7)
    sh = np.roll(np.roll(t, cv.ss, 0), cv.ss, 1)
    cv.paint(sh, PAL["void"], 0.8)
    grad = mix(np.array([1, 1, 1.0]), col, np.clip((cv.y - (y - size / 2)) / size, 0, 1))
    cv.paint(t, grad)
    return t


# ---------------------------------------------------------------- heads-up display

def hud_frame():
    """320x40 frame. Text at (13|95, 6|14|22) in 9pt, shield bar at 205+10k,6, energy at 152+4k,12."""
    cv = Canvas(320, 40)
    plate = rect(cv, 0, 0, 320, 38)
    nz = fbm(cv.W, cv.H, 80, np.random.default_rng(900), 3)
    base = PAL["steel_dk"] * (1.15 + 0.25 * nz[..., None])
    body(cv, plate, base, 2.0, amb=0.5, gloss=0.3)
    # lower lip with a cyan rim light and a soft shadow onto the playfield
    cv.paint(rect(cv, 0, 38, 320, 40), PAL["void"], 0.8)
    cv.glow(rect(cv, 0, 37, 320, 38), CYAN, 0.55)
    # wells: texts, energy, shield
    panel(cv, 8, 4, 91, 35, 3, inset=True)
    panel(cv, 92, 4, 147, 35, 3, inset=True)
    panel(cv, 150, 9, 194, 29, 2, inset=True)
    panel(cv, 202, 3, 307, 18, 2, inset=True)
    # labels for the bars
    for txt, x, y in (("ENERGY", 172, 33.5), ("SHIELD", 254.5, 24.5)):
        t = text_mask(cv, txt, FONT_TECH, 6.5, x, y, "mm")
        cv.paint(np.roll(np.roll(t, cv.ss // 2, 0), cv.ss // 2, 1), PAL["void"], 0.8)
        cv.paint(t, PAL["steel_lt"] * 0.9)
    # rivets and a few seams
    for rx in (3.5, 148.5, 197.5, 312.5, 316.5):
        for ry in (5.5, 32.5):
            m = circle(cv, rx, ry, 1.1)
            n = dome_normals(cv, rx, ry, 1.1, 1.1)
            cv.paint(m, shade(n, PAL["steel_lt"], 0.4, 0.8, 0.9, 20))
    cv.paint(lines(cv, [(200, 30), (310, 30)], 0.6), PAL["void"], 0.5)
    cv.glow(lines(cv, [(202, 33), (306, 33)], 0.5), CYAN, 0.25)
    # status lamp
    cv.glow(circle(cv, 312.5, 24.0, 1.8), PAL["toxic"], 1.0)
    return cv.image()


def shield_segment():
    cv = Canvas(8, 10)
    m = rect(cv, 0.5, 0.5, 7.5, 9.5, 1.5)
    body(cv, m, hexc("#38e0b0"), 1.0, amb=0.55, gloss=0.9)
    cv.glow(rect(cv, 1.5, 1.5, 6.5, 3.0, 0.6), np.array([0.8, 1.0, 0.9]), 0.5)
    return cv.image()


def energy_segment():
    cv = Canvas(3, 14)
    m = rect(cv, 0, 0.5, 3, 13.5, 0.8)
    col = mix(PAL["gold"], PAL["engine"], np.clip(cv.y / 14, 0, 1))
    body(cv, m, col, 0.6, amb=0.6, gloss=0.8)
    return cv.image()


# ---------------------------------------------------------------- buttons and pointer

def button(w, h, label, size, accent=None):
    accent = CYAN if accent is None else accent
    cv = Canvas(w, h)
    r = min(6.0, h / 3.0)
    outer = rect(cv, 0.5, 0.5, w - 0.5, h - 0.5, r)
    cv.paint(outer, PAL["void"], 0.9)
    face = rect(cv, 1.5, 1.5, w - 1.5, h - 1.5, r - 1)
    grad = mix(PAL["steel"] * 0.9, PAL["steel_dk"], np.clip(cv.y / h, 0, 1))
    body(cv, face, grad, 1.6, amb=0.55, gloss=0.45)
    inner = rect(cv, 3.5, 3.5, w - 3.5, h - 3.5, max(1.0, r - 3))
    cv.paint(inner, PAL["panel"], 0.85)
    edge = np.clip(inner - rect(cv, 4.3, 4.3, w - 4.3, h - 4.3, max(1.0, r - 3.8)), 0, 1)
    cv.glow(edge, accent, 0.7)
    glow_text(cv, label, size, w / 2, h / 2 + 0.5, FONT_UI, accent)
    return cv.image()


def pointer():
    """14x18 arrow, hot spot at its tip (0, 0)."""
    cv = Canvas(14, 18)
    pts = [(0.3, 0.3), (0.3, 14.5), (4.0, 11.2), (7.0, 17.4), (9.4, 16.3), (6.6, 10.4), (11.6, 10.4)]
    m = poly(cv, pts)
    outline(cv, m, 0.9)
    body(cv, m, np.array([0.92, 0.96, 1.0]), 1.0, amb=0.55, gloss=0.6)
    cv.glow(lines(cv, [(1.0, 1.4), (1.0, 11.5)], 0.6), CYAN, 0.6)
    return cv.image()


def arrow(up):
    cv = Canvas(25, 25)
    plate = rect(cv, 1, 1, 24, 24, 5)
    cv.paint(plate, PAL["void"], 0.8)
    body(cv, rect(cv, 2, 2, 23, 23, 4), PAL["steel_dk"] * 1.5, 1.2, amb=0.5)
    tri = [(12.5, 5.5), (20, 16), (5, 16)] if up else [(12.5, 19.5), (20, 9), (5, 9)]
    m = poly(cv, tri)
    cv.glow(blur(m, 4), CYAN, 0.5)
    body(cv, m, CYAN, 0.8, amb=0.6, gloss=0.8)
    return cv.image()


# ---------------------------------------------------------------- title logo 320x66

def title(i):
    """ORBALUNE logo; the bounce runs y 0..174, so 66 px reach the bottom edge."""
    cv = Canvas(320, 66)
    # a ringed moon behind the letters
    moon_c = (160.0, 33.0)
    ringm = np.clip(1 - np.abs(np.hypot((cv.x - moon_c[0]) / 150, (cv.y - moon_c[1]) / 13) - 1) * 24, 0, 1)
    cv.glow(ringm * 0.6, hexc("#5a78ff"), 0.6)
    t = text_mask(cv, "ORBALUNE", FONT_LOGO, 44, 160, 35, "mm", stroke=0.6)
    # deep extruded shadow down-right (light from top-left)
    for k in range(4, 0, -1):
        sh = np.roll(np.roll(t, k * cv.ss // 2, 0), k * cv.ss // 2, 1)
        cv.paint(sh, mix(PAL["player_dk"] * 0.5, PAL["void"], k / 4), 1.0)
    cv.glow(blur(t, 10) * (1 - t), hexc("#3a6bff"), 0.8)
    grad = mix(np.array([0.95, 0.98, 1.0]), hexc("#3fa8ff"), np.clip((cv.y - 16) / 36, 0, 1))
    # a thin horizon line through the letters
    grad = mix(grad, hexc("#1b3a8a"), np.clip(1 - np.abs(cv.y - 36) / 1.0, 0, 1) * 0.6)
    cv.paint(t, grad)
    # the shimmer: a bright diagonal band sweeping left to right over the 10 frames
    sx = -40 + i * 44.0
    sweep = np.clip(1 - np.abs((cv.x - sx) + (cv.y - 33) * 0.6) / 10, 0, 1) ** 2
    cv.glow(sweep * t, np.array([1, 1, 1.0]), 0.9)
    # a small star twinkling on the letters
    tw = 0.5 + 0.5 * math.cos(2 * math.pi * i / 10)
    for sx2, sy2, ph in ((58, 16, 0.0), (214, 54, 0.5), (262, 17, 0.25)):
        a = 0.5 + 0.5 * math.cos(2 * math.pi * (i / 10 + ph))
        cross = (np.clip(1 - np.abs(cv.x - sx2) / 0.5, 0, 1) * np.clip(1 - np.abs(cv.y - sy2) / 5, 0, 1) +
                 np.clip(1 - np.abs(cv.y - sy2) / 0.5, 0, 1) * np.clip(1 - np.abs(cv.x - sx2) / 5, 0, 1))
        cv.glow(cross + circle(cv, sx2, sy2, 1.2), np.array([0.9, 0.95, 1.0]), a)
    del tw
    return cv.image()


# ---------------------------------------------------------------- skull banner 100x100

def skull_banner(i):
    """Drawn at (110, 33) behind the tables: dim, so the 12pt texts stay readable."""
    cv = Canvas(100, 100)
    p = 0.5 + 0.5 * math.sin(2 * math.pi * i / 10)
    cv.glow(radial(cv, 50, 48, 50) ** 2, hexc("#5a0c2a"), 0.5 + 0.2 * p)
    cran = ellipse(cv, 50, 42, 34, 31)
    jaw = rect(cv, 27, 58, 73, 88, 8)
    m = np.clip(cran + jaw, 0, 1)
    outline(cv, m, 1.0)
    n = dome_normals(cv, 50, 42, 34, 31)
    cv.paint(cran, shade(n, hexc("#5a4c60"), 0.35, 0.6, 0.15, 10))
    body(cv, jaw, hexc("#4a3e50"), 2.0, amb=0.4, diff=0.55, gloss=0.1)
    for ex in (36, 64):
        cv.paint(ellipse(cv, ex, 46, 9.5, 9.0), hexc("#10040a"))
        cv.glow(radial(cv, ex, 47, 7.5) ** 1.4, PAL["enemy"], 0.3 + 0.6 * p)
        cv.glow(circle(cv, ex, 47, 1.2 + p), PAL["gold"], 0.4 + 0.4 * p)
    cv.paint(poly(cv, [(46, 58), (54, 58), (50, 66)]), hexc("#10040a"))
    for k in range(7):
        x0 = 30 + k * 6
        cv.paint(rect(cv, x0, 70, x0 + 4.6, 80, 1.4), hexc("#6e646c"), 0.9)
    cv.paint(rect(cv, 29, 79.5, 71, 81), hexc("#10040a"), 0.8)
    # crossed bones behind the jaw
    for a, b in (((8, 74), (92, 96)), ((92, 74), (8, 96))):
        bone = lines(cv, [a, b], 5)
        cv.paint(bone * (1 - jaw), hexc("#4d4252"), 0.9)
    return cv.image()


def gameover_title():
    cv = Canvas(320, 60)
    t = text_mask(cv, "GAME OVER", FONT_LOGO, 40, 160, 30, "mm", stroke=0.6)
    for k in range(4, 0, -1):
        sh = np.roll(np.roll(t, k * cv.ss // 2, 0), k * cv.ss // 2, 1)
        cv.paint(sh, mix(PAL["enemy_dk"] * 0.6, PAL["void"], k / 4), 1.0)
    cv.glow(blur(t, 10) * (1 - t), PAL["enemy"], 0.9)
    grad = mix(np.array([1.0, 0.92, 0.8]), PAL["enemy"], np.clip((cv.y - 12) / 34, 0, 1))
    cv.paint(t, grad)
    cv.glow(lines(cv, [(30, 55), (290, 55)], 0.8), PAL["enemy"], 0.5)
    return cv.image()


# ---------------------------------------------------------------- shop icons 40x40

def icon_plate(cv, accent):
    m = rect(cv, 1, 1, 39, 39, 6)
    cv.paint(m, PAL["void"], 0.9)
    body(cv, rect(cv, 2, 2, 38, 38, 5), PAL["steel_dk"] * 1.4, 1.5, amb=0.5)
    well = rect(cv, 4, 4, 36, 36, 4)
    cv.paint(well, PAL["panel"])
    edge = np.clip(well - rect(cv, 4.8, 4.8, 35.2, 35.2, 3.4), 0, 1)
    cv.glow(edge, accent, 0.5)


def icon_shot(i):
    cv = Canvas(40, 40)
    icon_plate(cv, PAL["gold"])
    # three bolts climbing, shifting right each frame
    for k, yy in enumerate((12, 20, 28)):
        x0 = 6 + ((i * 3 + k * 7) % 22)
        bolt = np.clip(1 - np.hypot((cv.x - x0 - 4) / 5.5, (cv.y - yy) / 1.6), 0, 1)
        cv.glow(bolt * rect(cv, 4, 4, 36, 36), hexc(sprites.SHOT_COLOURS[3 + k * 2]), 1.4)
    up = [(30, 7), (35, 14), (32, 14), (32, 20), (28, 20), (28, 14), (25, 14)]
    m = poly(cv, up)
    body(cv, m, PAL["toxic"], 0.6, amb=0.7, gloss=0.6)
    return cv.image()


def icon_life(i):
    cv = Canvas(40, 40)
    icon_plate(cv, CYAN)
    sh = ship_frame(i, [0.0] * 10)
    from common import Canvas as C2
    tmp = C2(32, 15)
    arr = np.asarray(sh, dtype=float) / 255.0
    big = np.kron(arr, np.ones((tmp.ss, tmp.ss, 1)))
    tmp.a = big[..., 3]
    tmp.rgb = big[..., :3] * big[..., 3:4]
    bob = round(1.5 * math.sin(2 * math.pi * i / 10))
    cv.paste(tmp, 4, 9 + bob)
    t = text_mask(cv, "1UP", FONT_UI, 8, 20, 31, "mm")
    on = 0.4 + 0.6 * (0.5 + 0.5 * math.cos(2 * math.pi * i / 10))
    cv.glow(blur(t, 3), PAL["toxic"], 0.5 * on)
    cv.paint(t, mix(PAL["toxic"], np.array([1, 1, 1.0]), on * 0.5))
    return cv.image()


def icon_shield(i):
    cv = Canvas(40, 40)
    icon_plate(cv, hexc("#38e0b0"))
    crest = [(20, 6.5), (32, 11), (31, 22), (20, 33.5), (9, 22), (8, 11)]
    m = poly(cv, crest)
    outline(cv, m, 0.8)
    body(cv, m, hexc("#2a9d88"), 1.6, amb=0.4, gloss=0.9)
    inner = poly(cv, [(20, 10), (28.5, 13.2), (27.8, 21.4), (20, 29.5), (12.2, 21.4), (11.5, 13.2)])
    cv.paint(inner, hexc("#0e3a38"), 0.8)
    # shimmer sweeping down the crest
    sy = 4 + i * 3.4
    cv.glow(np.clip(1 - np.abs(cv.y - sy + (cv.x - 20) * 0.4) / 2.5, 0, 1) * m, np.array([0.8, 1, 0.95]), 0.8)
    cv.glow(circle(cv, 20, 20, 3.2 + 0.6 * math.sin(2 * math.pi * i / 10)), hexc("#38e0b0"), 1.0)
    return cv.image()


def icon_energy(i):
    cv = Canvas(40, 40)
    icon_plate(cv, PAL["gold"])
    cell = rect(cv, 12, 9, 28, 34, 2.5)
    cap = rect(cv, 16.5, 6, 23.5, 9.5, 1)
    outline(cv, np.clip(cell + cap, 0, 1), 0.8)
    body(cv, cap, PAL["steel_lt"], 0.8, gloss=0.9)
    body(cv, cell, PAL["steel"] * 0.9, 1.5, gloss=0.6)
    well = rect(cv, 14, 11, 26, 32, 1.5)
    cv.paint(well, PAL["panel"])
    # charge rises segment by segment over the 10 frames
    lvl = i % 5 + 1
    for k in range(5):
        if k < lvl:
            seg = rect(cv, 15, 28 - k * 4, 25, 31 - k * 4, 0.6)
            cv.glow(seg, mix(PAL["engine"], PAL["gold"], k / 4), 1.2)
    bolt = poly(cv, [(22, 13), (17, 21), (20, 21), (18, 28), (23.5, 19), (20.5, 19)])
    cv.paint(bolt, np.array([1, 1, 1.0]), 0.35 + 0.5 * (i >= 5))
    return cv.image()


# ---------------------------------------------------------------- shop background 320x240

def shop_background():
    cv = Canvas(320, 240, ss=2)
    rng = np.random.default_rng(950)
    nz = fbm(cv.W, cv.H, 120, rng, 4)
    bg = mix(hexc("#060814"), hexc("#18143a"), np.clip(nz * 1.3 - 0.3, 0, 1))
    cv.paint(np.ones_like(cv.a), bg)
    # hangar floor grid in perspective
    for k in range(9):
        yy = 236 - (k ** 1.6) * 3.2
        cv.glow(lines(cv, [(150, yy), (320, yy)], 0.5), hexc("#1f3a7a"), 0.5)
    for k in range(10):
        x0 = 150 + k * 20
        cv.glow(lines(cv, [(x0, 236), (235 + (x0 - 235) * 0.35, 180)], 0.5), hexc("#1f3a7a"), 0.4)
    # title
    glow_text(cv, "ORBITAL SHOP", 19, 236, 26, FONT_LOGO, PAL["gold"])
    cv.paint(lines(cv, [(160, 42), (312, 42)], 0.8), PAL["gold"], 0.6)
    # cash panel: icon at (10, 20), text at (35, 15)
    panel(cv, 5, 12, 132, 38, 4, inset=True)
    # item bay: six slots of 40x40 from (10, 90)
    panel(cv, 4, 64, 136, 184, 5, base=PAL["steel_dk"] * 1.3)
    panel(cv, 8, 88, 132, 172, 3, inset=True)
    for k, lab in enumerate(("SHOT", "LIFE", "SHIELD")):
        t = text_mask(cv, lab, FONT_TECH, 8, 30 + 40 * k, 78.5, "mm")
        cv.paint(t, PAL["steel_lt"])
    for k, lab in enumerate(("E 2000", "E 5000", "E 10000")):
        t = text_mask(cv, lab, FONT_TECH, 7, 30 + 40 * k, 178.5, "mm")
        cv.paint(t, PAL["gold"] * 0.95)
    # ship pad at (210, 90)
    pad = ellipse(cv, 226, 112, 42, 9)
    cv.paint(pad, hexc("#111a33"))
    edge = np.clip(1 - np.abs(np.hypot((cv.x - 226) / 42, (cv.y - 112) / 9) - 1) * 14, 0, 1)
    cv.glow(edge, CYAN, 0.8)
    beam = np.clip(1 - np.abs(cv.x - 226) / (40 - (112 - cv.y) * 0.25), 0, 1) * (cv.y < 112) * (cv.y > 60)
    cv.glow(beam * np.clip((cv.y - 60) / 52, 0, 1) ** 2, CYAN, 0.25)
    t = text_mask(cv, "YOUR SHIP", FONT_TECH, 8, 226, 134, "mm")
    cv.paint(t, PAL["steel_lt"] * 0.8)
    # message strip at (60, 190) and the button bay at (185..305, 190..220)
    panel(cv, 55, 186, 182, 204, 3, inset=True)
    panel(cv, 181, 186, 309, 224, 4, base=PAL["steel_dk"] * 1.3)
    # frame lines
    cv.glow(lines(cv, [(2, 2), (318, 2), (318, 238), (2, 238), (2, 2)], 0.8), hexc("#2a4a9a"), 0.6)
    return cv.image(opaque=True)


def build():
    out = [("bmpschildanzeige.png", shield_segment()),
           ("bmpschussenergie.png", energy_segment())]
    for i in range(10):
        out.append((f"tk{i + 1}.png", skull_banner(i)))
    for i in range(10):
        out.append((f"u{i + 1}.png", title(i)))
    out += [("start.png", button(125, 25, "START", 13)),
            ("highscore.png", button(125, 25, "HIGHSCORE", 13)),
            ("info.png", button(125, 25, "INFO", 13)),
            ("quit.png", button(125, 25, "QUIT", 13, PAL["enemy_lt"])),
            ("gameovertitel.png", gameover_title()),
            ("maus.png", pointer()),
            ("shopx.png", shop_background()),
            ("shopax.png", button(60, 30, "OK", 14, PAL["toxic"])),
            ("shopbx.png", button(60, 30, "EXIT", 13, PAL["enemy_lt"]))]
    for name, fn in (("shopschuss", icon_shot), ("shopschiff", icon_life),
                     ("shopshield", icon_shield), ("shope", icon_energy)):
        for i in range(10):
            out.append((f"{name}{i + 1}.png", fn(i)))
    out += [("buttonokeingabe.png", button(75, 50, "OK", 22, PAL["toxic"])),
            ("pfeiloben2.png", arrow(True)),
            ("pfeilunten2.png", arrow(False)),
            ("schiffstatus.png", hud_frame())]
    return out
