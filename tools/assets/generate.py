#!/usr/bin/python3
"""Make every file under data/ from code: images, backgrounds, music and effects.

    /usr/bin/python3 tools/assets/generate.py [OUTDIR] [--sheet PNG]

Without OUTDIR it writes the repository's data/ and tools/assets/contact-sheet.png.
Every run with the same tools writes the same bytes (fixed seeds, no time stamps).
"""
import argparse
import os
import sys
import time
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backgrounds  # noqa: E402
import bosses  # noqa: E402
import contact  # noqa: E402
import music  # noqa: E402
import sounds  # noqa: E402
import sprites  # noqa: E402
import ui  # noqa: E402
from common import HERE, ROOT, save_bmp, save_jpeg, save_png  # noqa: E402


def _sprites():
    return sprites.build() + sprites.build_bmp()


def _bosses():
    return bosses.build()


def _ui():
    return ui.build()


def _background(level):
    return [(f"bild{level}.jpg", backgrounds.level_background(level))]


def _run(job):
    fn, arg = job
    return fn() if arg is None else fn(arg)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("outdir", nargs="?", default=None)
    ap.add_argument("--sheet", default=None, help="also write the contact sheet here")
    args = ap.parse_args()
    outdir = args.outdir or os.path.join(ROOT, "data")
    sheet = args.sheet or (None if args.outdir else os.path.join(HERE, "contact-sheet.png"))
    os.makedirs(outdir, exist_ok=True)
    t0 = time.time()

    jobs = [(_sprites, None), (_bosses, None), (_ui, None)]
    jobs += [(_background, lv) for lv in range(1, 27)]
    with ProcessPoolExecutor() as pool:
        results = list(pool.map(_run, jobs))
        tunes = music.build(outdir, pool.map)
    images = [item for group in results for item in group]
    for name, im in images:
        path = os.path.join(outdir, name)
        if name.endswith(".png"):
            save_png(im.convert("RGBA"), path)
        elif name.endswith(".jpg"):
            save_jpeg(im, path)
        elif name.endswith(".bmp"):
            save_bmp(im, path)
    effects = sounds.build(outdir)

    if sheet:
        shown = [(n, im) for n, im in images if not n.endswith(".jpg")]
        shown += [(n, im.resize((160, 120))) for n, im in images if n.endswith(".jpg")]
        contact.sheet(shown).save(sheet, optimize=False)
    print(f"{len(images)} images, {len(tunes)} tunes, {len(effects)} effects "
          f"in {time.time() - t0:.0f} s -> {outdir}")
    for title, name, secs in tunes:
        print(f"  {name:22s} {secs:5.1f} s  {title}")


if __name__ == "__main__":
    main()
