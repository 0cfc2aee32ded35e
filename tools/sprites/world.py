"""The backgrounds behind the screens and the blocks of play.

Blocks are greyscale: the game tints them (an ordinary block by the level's gradient, an
indestructible one grey, an explosive one red), so their shading and marks survive any tint."""
from draw import Canvas, circle, clamp01, hex_rgb, mix, polygon, round_rect, segment, subtract, union

WHITE = (1.0, 1.0, 1.0)
INK = (0.08, 0.06, 0.12)


def _rng(seed):
    state = [seed & 0xFFFFFFFF or 1]

    def next_float():
        s = state[0]
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        state[0] = s
        return s / 4294967296.0
    return next_float


def _gradient_fill(img, stops):
    """Vertical gradient through (t, colour) stops, straight into the pixels."""
    w, h, p = img.w, img.h, img.px
    for y in range(h):
        t = (y + 0.5) / h
        for k in range(len(stops) - 1):
            if t <= stops[k + 1][0]:
                t0, c0 = stops[k]
                t1, c1 = stops[k + 1]
                col = mix(c0, c1, (t - t0) / (t1 - t0))
                break
        base = y * w * 4
        for x in range(w):
            i = base + x * 4
            p[i], p[i + 1], p[i + 2], p[i + 3] = col[0], col[1], col[2], 1.0


def _bokeh(img, rng, count, colours, rmin, rmax, alpha, ymin=0.0, ymax=1.0):
    for _ in range(count):
        x = rng() * img.w
        y = (ymin + rng() * (ymax - ymin)) * img.h
        r = rmin + rng() * (rmax - rmin)
        colour = colours[int(rng() * len(colours)) % len(colours)]
        img.fill(circle(x, y, r), colour, alpha * (0.5 + 0.5 * rng()), box=(x - r - 8, y - r - 8, x + r + 8, y + r + 8),
                 soft=r * 0.35)


def _twinkles(img, rng, count, ymax):
    for _ in range(count):
        x, y = rng() * img.w, rng() * img.h * ymax
        r = 0.8 + rng() * 1.6
        img.fill(circle(x, y, r), WHITE, 0.5 + 0.5 * rng(), box=(x - 4, y - 4, x + 5, y + 5))


def menu_background():
    """540 x 960 (drawn at half the reference size): a violet dusk with soft lights and a wall of
    bricks fading in at the bottom."""
    img = Canvas(540, 960)
    _gradient_fill(img, [(0.0, hex_rgb("#3a2c9e")), (0.55, hex_rgb("#21175e")), (1.0, hex_rgb("#120b34"))])
    rng = _rng(7)
    _bokeh(img, rng, 14, [hex_rgb("#ff6ab0"), hex_rgb("#5ad8ff"), hex_rgb("#b07aff")], 18, 70, 0.18, 0.05, 0.7)
    _twinkles(img, rng, 60, 0.6)
    # The brick wall: rows of rounded bricks, brighter towards the top of the wall.
    brick_w, brick_h = 60, 26
    for row in range(9):
        y = 960 - 16 - row * (brick_h + 6)
        shift = (brick_w // 2) * (row % 2)
        fade = 0.2 * (1.0 - row / 9.0)
        for col in range(-1, 10):
            x = col * (brick_w + 6) + shift
            tint = mix(hex_rgb("#6a4ad8"), hex_rgb("#ff6ab0"), clamp01(col / 9.0))
            img.fill(round_rect(x + brick_w / 2, y, brick_w / 2, brick_h / 2, 7), tint, fade,
                     box=(x - 2, y - brick_h, x + brick_w + 2, y + brick_h))
    return img


def game_background():
    """540 x 960: a calm deep blue with a faint dotted grid, darker at the edges, so blocks and
    balls stand out."""
    img = Canvas(540, 960)
    _gradient_fill(img, [(0.0, hex_rgb("#1c2060")), (0.6, hex_rgb("#12153f")), (1.0, hex_rgb("#0a0b26"))])
    p, w, h = img.px, img.w, img.h
    for y in range(h):
        for x in range(w):
            i = (y * w + x) * 4
            # Vignette.
            dx, dy = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
            v = 1.0 - 0.35 * clamp01((dx * dx * 0.8 + dy * dy * 0.5) - 0.2)
            # Dotted grid every 30 pixels.
            gx, gy = (x % 30) - 15, (y % 30) - 15
            dot = 0.06 if gx * gx + gy * gy < 2.5 else 0.0
            for k in range(3):
                p[i + k] = p[i + k] * v + dot
    rng = _rng(11)
    _bokeh(img, rng, 8, [hex_rgb("#3a6aff"), hex_rgb("#8a4aff")], 40, 110, 0.08)
    return img


def block(kind):
    """32 x 32: a bevelled tile; explosives carry their pattern's mark."""
    size = 32
    img = Canvas(size, size)
    c = size / 2.0
    light = 1.0 if kind != "indestructable" else 0.95
    img.fill(round_rect(c, c, 15.5, 15.5, 6), (0.42 * light,) * 3)  # dark rim

    def face(x, y):
        # Bevel: bright upper left, dim lower right, flat middle.
        t = clamp01(((x - 2) + (y - 2)) / 56.0)
        v = light * (1.0 - 0.22 * t)
        if x < 5 or y < 5:
            v = min(1.0, v + 0.1)
        return (v, v, v)
    img.fill(round_rect(c, c - 0.5, 13.5, 13, 4.5), face)
    img.fill(round_rect(c, 6.5, 9, 2, 2), WHITE, 0.45)  # gloss
    if kind == "indestructable":
        for bx, by in ((7.5, 7.5), (24.5, 7.5), (7.5, 24.5), (24.5, 24.5)):
            img.fill(circle(bx, by, 2.4), (0.45,) * 3)
            img.fill(circle(bx - 0.6, by - 0.6, 1.1), WHITE, 0.8)
        img.fill(union(segment(11, 16, 21, 16, 1.3), segment(16, 11, 16, 21, 1.3)), (0.55,) * 3)
    elif kind == "row":
        img.fill(union(polygon([(4, 16), (10, 10), (10, 22)]), polygon([(28, 16), (22, 10), (22, 22)]),
                       round_rect(16, 16, 7, 2.6, 1)), INK)
    elif kind == "column":
        img.fill(union(polygon([(16, 4), (10, 10), (22, 10)]), polygon([(16, 28), (10, 22), (22, 22)]),
                       round_rect(16, 16, 2.6, 7, 1)), INK)
    elif kind == "square":
        img.fill(subtract(round_rect(16, 16, 10.5, 10.5, 2), round_rect(16, 16, 7.5, 7.5, 1)), INK)
        img.fill(round_rect(16, 16, 3.5, 3.5, 1), INK)
    return img


def sprites():
    return {
        "bg_menu": menu_background(),
        "bg_game": game_background(),
        "block_default": block("default"),
        "block_indestructable": block("indestructable"),
        "block_explosive_row": block("row"),
        "block_explosive_column": block("column"),
        "block_explosive_square": block("square"),
    }
