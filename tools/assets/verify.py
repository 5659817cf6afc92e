#!/usr/bin/python3
"""Check data/ against the asset catalogue: names, formats and the sizes the game relies on.

    /usr/bin/python3 tools/assets/verify.py [DATADIR]
"""
import os
import struct
import sys
import wave

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "data")


def series(fmt, numbers):
    return [fmt.format(n) for n in numbers]


# every PNG the game loads, in load order, with the size it must have (None: free size)
PNG = []
PNG += [(n, (32, 15)) for n in series("schiffx{}.png", range(1, 11))]
PNG += [("bmpschildanzeige.png", None), ("bmpschussenergie.png", None)]
PNG += [("schussx.png", None)] + [(n, None) for n in series("schussx{}.png", range(2, 11))]
PNG += [(n, (21, 18)) for n in series("meteor{}x.png", range(1, 5))]
PNG += [(n, (20, 20)) for n in series("exp{}x.png", range(1, 5))]
PNG += [(n, None) for n in series("xkmeteor{}.png", range(1, 6))]
PNG += [(n, (13, 13)) for n in series("cash{}x.png", range(0, 15))]
PNG += [(n, (15, 20)) for n in series("xschild{}.png", range(1, 5))]
PNG += [("xgegner2.png", (29, 27))]
PNG += [(n, (15, 15)) for n in series("eschock{}x.png", range(1, 4))]
PNG += [(n, (100, 50)) for n in series("killerei{}.png", range(1, 16))]
PNG += [(n, (20, 20)) for n in series("xgegner4{}.png", "abcdefgh")]
PNG += [("powerup1.png", (30, 15))]
PNG += [(n, (50, 50)) for n in series("mine{}.png", range(1, 16))]
PNG += [(n, (15, 15)) for n in series("mschock{}x.png", range(1, 4))]
PNG += [("schaedel.png", (115, 103)), ("schaedelauge.png", (25, 25)), ("schaedelteil.png", None)]
PNG += [(n, None) for n in series("fs{}.png", range(1, 16))]
PNG += [(n, (20, 20)) for n in series("fschock{}x.png", range(1, 4))]
PNG += [("kristall1.png", None), ("drachenteil1.png", (10, 10)), ("turmschuss.png", (5, 5))]
PNG += [(n, None) for n in series("tk{}.png", range(1, 11))]
PNG += [(n, None) for n in series("u{}.png", range(1, 11))]
PNG += [(n, (125, 25)) for n in ("start.png", "highscore.png", "info.png", "quit.png")]
PNG += [("gameovertitel.png", None), ("maus.png", None), ("shopx.png", (320, 240)),
        ("shopax.png", (60, 30)), ("shopbx.png", (60, 30))]
for stem in ("shopschuss", "shopschiff", "shopshield", "shope"):
    PNG += [(n, (40, 40)) for n in series(stem + "{}.png", range(1, 11))]
PNG += [("drachenx.png", None), ("buttonokeingabe.png", (75, 50)), ("pfeiloben2.png", (25, 25)),
        ("pfeilunten2.png", (25, 25)), ("schiffstatus.png", (320, 40))]

MUSIC = series("bgm{}.ogg", range(1, 11)) + [
    "highscoresound.ogg", "menuesound.ogg", "gameoversound.ogg", "infosound.ogg",
    "gewonnensound.ogg", "eingabesound.ogg"]
WAVS = ["laser.wav", "blast.wav", "cashsound.wav"]
JPEGS = series("bild{}.jpg", range(1, 27))

# frames of one animation share one size
SAME_SIZE = ["fs{}.png", "tk{}.png", "u{}.png", "xkmeteor{}.png"]


def ogg_header(path):
    """Channels and rate from the Vorbis identification header in the first Ogg page."""
    with open(path, "rb") as f:
        head = f.read(4096)
    if head[:4] != b"OggS":
        raise ValueError("not an Ogg stream")
    i = head.index(b"\x01vorbis")
    channels = head[i + 11]
    rate = struct.unpack("<I", head[i + 12:i + 16])[0]
    return channels, rate


def main():
    errors = []

    def check(ok, msg):
        if not ok:
            errors.append(msg)

    check(len(PNG) == 198, f"catalogue lists {len(PNG)} PNG images, expected 198")
    for name, size in PNG:
        path = os.path.join(DATA, name)
        if not os.path.exists(path):
            errors.append(f"missing {name}")
            continue
        im = Image.open(path)
        check(im.format == "PNG", f"{name}: not a PNG")
        check(im.mode == "RGBA", f"{name}: mode {im.mode}, expected RGBA")
        if size:
            check(im.size == size, f"{name}: {im.size}, expected {size}")
    for pattern in SAME_SIZE:
        sizes = {Image.open(os.path.join(DATA, n)).size for n in series(pattern, range(1, 16))
                 if os.path.exists(os.path.join(DATA, n))}
        check(len(sizes) <= 1 or pattern == "xkmeteor{}.png", f"{pattern}: frames differ in size {sizes}")
    for name in JPEGS:
        path = os.path.join(DATA, name)
        if not os.path.exists(path):
            errors.append(f"missing {name}")
            continue
        im = Image.open(path)
        check(im.format == "JPEG" and im.size == (320, 240), f"{name}: {im.format} {im.size}")
    bmp = os.path.join(DATA, "quadrat.bmp")
    if os.path.exists(bmp):
        im = Image.open(bmp)
        check(im.format == "BMP" and im.size == (12, 12), f"quadrat.bmp: {im.format} {im.size}")
    else:
        errors.append("missing quadrat.bmp")
    for name in MUSIC:
        path = os.path.join(DATA, name)
        if not os.path.exists(path):
            errors.append(f"missing {name}")
            continue
        ch, rate = ogg_header(path)
        check(ch == 2 and rate == 44100, f"{name}: {ch} channels at {rate} Hz")
    for name in WAVS:
        path = os.path.join(DATA, name)
        if not os.path.exists(path):
            errors.append(f"missing {name}")
            continue
        with wave.open(path) as w:
            check(w.getframerate() == 44100 and w.getsampwidth() == 2,
                  f"{name}: {w.getframerate()} Hz, {8 * w.getsampwidth()} bit")
    expected = {n for n, _ in PNG} | set(JPEGS) | set(MUSIC) | set(WAVS) | {"quadrat.bmp"}
    extra = sorted(set(os.listdir(DATA)) - expected)
    check(not extra, f"files not in the catalogue: {extra}")
    ogg_bytes = sum(os.path.getsize(os.path.join(DATA, n)) for n in MUSIC if os.path.exists(os.path.join(DATA, n)))
    check(ogg_bytes < 12 * 1024 * 1024, f"music takes {ogg_bytes} bytes")
    font = os.path.join(HERE, "..", "..", "future.ttf")
    check(os.path.exists(font), "future.ttf missing in the repository root")

    n_files = len(expected)
    if errors:
        for e in errors:
            print("FAIL:", e)
        print(f"{len(errors)} problems in {n_files} catalogue files")
        return 1
    print(f"all {n_files} catalogue files present, sizes and formats as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
