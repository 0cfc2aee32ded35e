#!/usr/bin/env python3
"""Draws every sprite of the game (backgrounds, blocks, skins, icons, buttons, panels, the wheel)
as PNGs into assets/sprites, and the sliced borders into assets/sprites/borders.txt.

Everything is drawn from code here, so the game ships no third-party art; the output is the same
on every run. Run from anywhere:

    python3 tools/sprites/make_sprites.py               # writes assets/sprites/
    python3 tools/sprites/make_sprites.py --sheet X.png # also a contact sheet of every sprite
    python3 tools/sprites/make_sprites.py --only ball   # only the sprites whose name has "ball"
    python3 tools/sprites/make_sprites.py --check       # fails unless assets/sprites is what it draws
"""
import argparse
import filecmp
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import items  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402
from draw import write_png  # noqa: E402
from contact_sheet import contact_sheet  # noqa: E402

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites"))


def all_sprites(only=None):
    made = {}
    for module in (world, items, ui):
        for name, image in module.sprites().items():
            if name in made:
                raise SystemExit("sprite %s is drawn twice" % name)
            made[name] = image
    return {n: i for n, i in made.items() if only is None or only in n}


def write_borders(path):
    with open(path, "w") as f:
        f.write("# Sliced sprites: name left bottom right top (pixels kept unstretched).\n")
        f.write("# Written by tools/sprites/make_sprites.py.\n")
        for name in sorted(ui.BORDERS):
            f.write("%s %d %d %d %d\n" % ((name,) + ui.BORDERS[name]))


def write_all(out, sprites, borders):
    os.makedirs(out, exist_ok=True)
    for name, image in sorted(sprites.items()):
        write_png(os.path.join(out, name + ".png"), image)
    if borders:
        write_borders(os.path.join(out, "borders.txt"))


def check(folder, sprites):
    """The differences between `folder` and what the tool draws now: changed, missing, stale."""
    with tempfile.TemporaryDirectory() as fresh:
        write_all(fresh, sprites, True)
        drawn = set(os.listdir(fresh))
        shipped = {f for f in os.listdir(folder) if f.endswith(".png") or f == "borders.txt"}
        problems = ["%s is not drawn by the tool" % f for f in sorted(shipped - drawn)]
        problems += ["%s is missing" % f for f in sorted(drawn - shipped)]
        problems += ["%s differs from what the tool draws" % f for f in sorted(drawn & shipped)
                     if not filecmp.cmp(os.path.join(fresh, f), os.path.join(folder, f), shallow=False)]
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=OUT)
    parser.add_argument("--sheet", help="also write a contact sheet of the sprites here")
    parser.add_argument("--only", help="draw only sprites whose name contains this")
    parser.add_argument("--check", action="store_true", help="compare --out with what would be drawn")
    args = parser.parse_args()
    if args.check and args.only:
        parser.error("--check compares every sprite; leave out --only")
    sprites = all_sprites(args.only)
    if args.check:
        problems = check(args.out, sprites)
        for problem in problems:
            print("%s: %s (run tools/sprites/make_sprites.py)" % (args.out, problem), file=sys.stderr)
        return 1 if problems else 0
    write_all(args.out, sprites, args.only is None)
    if args.sheet:
        write_png(args.sheet, contact_sheet(sorted(sprites.items())))
    print("wrote %d sprites to %s" % (len(sprites), args.out), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
