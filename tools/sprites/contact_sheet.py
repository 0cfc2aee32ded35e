#!/usr/bin/env python3
"""Lays sprites out on one sheet over a checker, each with its name's initials bar, to look at
them all at once:  python3 tools/sprites/contact_sheet.py SHEET.png [SPRITES_DIR]"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw import Canvas, read_png, write_png  # noqa: E402

SHEET_WIDTH = 1600
GAP = 12


def contact_sheet(named_images):
    # Shelf layout, the big ones first so rows stay tidy.
    order = sorted(named_images, key=lambda item: (-item[1].h, item[0]))
    places, x, y, shelf = [], GAP, GAP, 0
    for name, image in order:
        scale = 0.5 if image.w > 400 else 1  # backgrounds and the wheel at half size
        w, h = int(image.w * scale), int(image.h * scale)
        if x + w + GAP > SHEET_WIDTH:
            x, y, shelf = GAP, y + shelf + GAP, 0
        places.append((image, x, y, scale))
        x += w + GAP
        shelf = max(shelf, h)
    sheet = Canvas(SHEET_WIDTH, y + shelf + GAP)
    for yy in range(sheet.h):  # a checker shows transparency
        for xx in range(sheet.w):
            v = 0.55 if ((xx // 16) + (yy // 16)) % 2 else 0.42
            i = (yy * sheet.w + xx) * 4
            sheet.px[i:i + 4] = [v, v, v, 1.0]
    for image, ox, oy, scale in places:
        if scale == 1:
            sheet.paste(image, ox, oy)
        else:
            step = int(1 / scale)
            small = Canvas(image.w // step, image.h // step)
            for yy in range(small.h):
                for xx in range(small.w):
                    src = ((yy * step) * image.w + xx * step) * 4
                    dst = (yy * small.w + xx) * 4
                    small.px[dst:dst + 4] = image.px[src:src + 4]
            sheet.paste(small, ox, oy)
    return sheet


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "assets",
                                                                 "sprites")
    names = sorted(f for f in os.listdir(folder) if f.endswith(".png"))
    write_png(sys.argv[1], contact_sheet([(n[:-4], read_png(os.path.join(folder, n))) for n in names]))


if __name__ == "__main__":
    main()
