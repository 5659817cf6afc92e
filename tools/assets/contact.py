"""Contact sheet: every generated image on one labelled PNG (for people, not the game)."""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

from common import FONT_UI

BG_A = (30, 33, 48)
BG_B = (38, 42, 60)


def _checker(w, h):
    yy, xx = np.mgrid[0:h, 0:w]
    c = ((xx // 6 + yy // 6) % 2)[..., None]
    return Image.fromarray(np.where(c, np.array(BG_A), np.array(BG_B)).astype(np.uint8), "RGB")


def sheet(items, width=1280, scale_small=2):
    """items: list of (name, PIL image). Small sprites are shown at 2x (nearest)."""
    font = ImageFont.truetype(FONT_UI, 10)
    cells = []
    for name, im in items:
        s = scale_small if max(im.size) <= 64 else 1
        shown = im.resize((im.width * s, im.height * s), Image.NEAREST) if s > 1 else im
        cw = max(shown.width, int(font.getlength(name)) + 2) + 8
        ch = shown.height + 16
        cells.append((name, shown, cw, ch))
    # shelf packing
    x = y = 0
    row_h = 0
    pos = []
    for name, shown, cw, ch in cells:
        if x + cw > width:
            x = 0
            y += row_h
            row_h = 0
        pos.append((x, y))
        x += cw
        row_h = max(row_h, ch)
    total_h = y + row_h
    out = Image.new("RGB", (width, total_h), (12, 13, 20))
    d = ImageDraw.Draw(out)
    for (name, shown, cw, ch), (px, py) in zip(cells, pos):
        bg = _checker(shown.width, shown.height)
        if shown.mode == "RGBA":
            bg.paste(shown, (0, 0), shown)
        else:
            bg = shown.convert("RGB")
        out.paste(bg, (px + 4, py + 2))
        d.text((px + 4, py + shown.height + 3), name, font=font, fill=(190, 200, 230))
    return out
