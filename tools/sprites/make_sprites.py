#!/usr/bin/env python3
"""Draws the item sprites (ball and paddle skins, shop and reward icons) as small PNGs.

Everything is drawn from code here, so the game ships no third-party art. Run from the
repository root:  python3 tools/sprites/make_sprites.py  (writes assets/sprites/*.png)
"""
import math
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")


def write_png(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a)."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def hex_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def canvas(w, h):
    return [[(0, 0, 0, 0) for _ in range(w)] for _ in range(h)]


def ball(base, light, pattern):
    """A shaded 32x32 ball; `pattern` adds a motif so skins differ by more than colour."""
    size = 32
    img = canvas(size, size)
    c = (size - 1) / 2
    radius = size / 2 - 1
    base, light = hex_rgb(base), hex_rgb(light)
    for y in range(size):
        for x in range(size):
            dx, dy = x - c, y - c
            d = math.hypot(dx, dy)
            if d > radius:
                continue
            # Light from the upper left.
            shade = max(0.0, min(1.0, 1 - math.hypot(dx + 5, dy + 5) / (radius * 1.6)))
            colour = mix(base, light, shade)
            if pattern == "stripe" and abs(dy) < 3:
                colour = mix(colour, (255, 255, 255), 0.6)
            elif pattern == "ring" and abs(d - radius * 0.6) < 1.5:
                colour = mix(colour, (255, 255, 255), 0.5)
            elif pattern == "dots" and (int(x / 6) + int(y / 6)) % 2 == 0 and d < radius * 0.8:
                colour = mix(colour, (0, 0, 0), 0.25)
            elif pattern == "star":
                angle = math.atan2(dy, dx)
                if d < radius * (0.35 + 0.25 * abs(math.cos(angle * 2.5))):
                    colour = mix(colour, (255, 250, 200), 0.7)
            elif pattern == "tail" and dx > 0 and abs(dy) < (dx / 2):
                colour = mix(colour, (255, 200, 120), 0.6)
            edge = 1.0 if d < radius - 1 else max(0.0, radius - d)
            img[y][x] = colour + (int(255 * edge),)
    return size, size, img


def paddle(base, accent, pattern):
    w, h = 96, 20
    img = canvas(w, h)
    base, accent = hex_rgb(base), hex_rgb(accent)
    r = h / 2
    for y in range(h):
        for x in range(w):
            # Rounded ends.
            cx = min(max(x, r), w - 1 - r)
            if math.hypot(x - cx, y - (h - 1) / 2) > r:
                continue
            t = y / (h - 1)
            colour = mix(accent, base, min(1.0, t * 1.6))
            if pattern == "stripes" and (x // 8) % 2 == 0:
                colour = mix(colour, (255, 255, 255), 0.35)
            elif pattern == "grain" and (x * 7 + y * 13) % 11 < 3:
                colour = mix(colour, (60, 30, 10), 0.35)
            elif pattern == "rivets" and y == h // 2 and x % 16 == 8:
                colour = (230, 230, 235)
            elif pattern == "swirl" and (x + y * 2) % 12 < 4:
                colour = mix(colour, (255, 255, 255), 0.5)
            elif pattern == "cracks" and ((x * 3 + y * 5) % 17 == 0 or (x - y * 2) % 19 == 0):
                colour = (255, 230, 90)
            img[y][x] = colour + (255,)
    return w, h, img


def gem(colour, count):
    """A diamond icon with `count` gems."""
    size = 48
    img = canvas(size, size)
    colour = hex_rgb(colour)
    spots = {1: [(24, 24, 14)], 2: [(17, 27, 10), (31, 21, 10)], 3: [(14, 30, 9), (34, 30, 9), (24, 16, 9)]}[count]
    for cx, cy, s in spots:
        for y in range(size):
            for x in range(size):
                dx, dy = abs(x - cx), y - cy
                top = dy < 0 and dx + (-dy) * 1.6 <= s and -dy <= s * 0.5
                bottom = dy >= 0 and dx + dy <= s
                if top or bottom:
                    shade = 0.45 if x < cx else 0.0
                    img[y][x] = mix(colour, (255, 255, 255), shade) + (255,)
    return size, size, img


def power_up(kind, colour):
    size = 48
    img = canvas(size, size)
    colour = hex_rgb(colour)
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - 23.5, y - 23.5)
            if d < 22:
                img[y][x] = mix(colour, (20, 20, 40), d / 40) + (255,)
    if kind == "split":
        balls = [(24, 14), (14, 32), (34, 32)]
    else:
        balls = [(14, 18), (24, 12), (34, 18)]
    for bx, by in balls:
        for y in range(size):
            for x in range(size):
                if math.hypot(x - bx, y - by) < 5:
                    img[y][x] = (255, 255, 255, 255)
    if kind == "throw":
        for y in range(22, 40):
            for x in range(21, 27):
                img[y][x] = (255, 255, 255, 255)
    return size, size, img


BALLS = {
    "ball_classic": ("#d8dde6", "#ffffff", "plain"),
    "ball_ruby": ("#b0122b", "#ff7a8a", "plain"),
    "ball_emerald": ("#0f7a3d", "#7dffb0", "ring"),
    "ball_sapphire": ("#143c9c", "#7fb0ff", "stripe"),
    "ball_gold": ("#b8860b", "#fff1a8", "star"),
    "ball_amethyst": ("#5b1f8a", "#d9a6ff", "dots"),
    "ball_comet": ("#e05a12", "#ffe08a", "tail"),
    "ball_pearl": ("#cfc6b8", "#fffaf0", "ring"),
}

PADDLES = {
    "paddle_classic": ("#5a6270", "#c9d1dc", "plain"),
    "paddle_neon": ("#0a7f8f", "#6ff7ff", "stripes"),
    "paddle_wood": ("#7a4a22", "#c89058", "grain"),
    "paddle_steel": ("#4a525c", "#aab4c0", "rivets"),
    "paddle_candy": ("#c2185b", "#ffb3d1", "swirl"),
    "paddle_lava": ("#5a1208", "#ff5a1f", "cracks"),
}

ICONS = {
    "icon_diamonds_small": lambda: gem("#35c4ff", 1),
    "icon_diamonds_medium": lambda: gem("#35c4ff", 2),
    "icon_diamonds_large": lambda: gem("#35c4ff", 3),
    "icon_diamonds_lucky": lambda: gem("#b46bff", 2),
    "icon_split": lambda: power_up("split", "#ff8a00"),
    "icon_split_pack": lambda: power_up("split", "#e0306a"),
    "icon_throw": lambda: power_up("throw", "#2e9bff"),
    "icon_throw_pack": lambda: power_up("throw", "#1f5fd0"),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    made = []
    for name, args in BALLS.items():
        made.append((name, ball(*args)))
    for name, args in PADDLES.items():
        made.append((name, paddle(*args)))
    for name, draw in ICONS.items():
        made.append((name, draw()))
    for name, (w, h, img) in made:
        write_png(os.path.join(OUT, name + ".png"), w, h, img)
    print("wrote %d sprites to %s" % (len(made), os.path.normpath(OUT)), file=sys.stderr)


if __name__ == "__main__":
    main()
