"""The things a player owns or collects: ball and paddle skins, diamonds, stars, power-ups."""
import math

from draw import (Canvas, circle, clamp01, darker, hex_rgb, lighter, mix, polygon, radial,
                  round_rect, segment, star_points, union, vertical)

WHITE = (1.0, 1.0, 1.0)
OUTLINE = hex_rgb("#140c2e")

# name: (base, light, motif). Names are the skins of the store's configuration.
BALLS = {
    "ball_classic": ("#d8dde6", "#ffffff", "plain"),
    "ball_ruby": ("#c0143a", "#ff8a9a", "facets"),
    "ball_emerald": ("#0f8a45", "#8dffc0", "ring"),
    "ball_sapphire": ("#1a48b8", "#8fc0ff", "stripe"),
    "ball_gold": ("#c8900b", "#fff1a8", "star"),
    "ball_amethyst": ("#6a24a0", "#e0b0ff", "dots"),
    "ball_comet": ("#e8601a", "#ffe08a", "tail"),
    "ball_pearl": ("#d8cfc0", "#fffaf0", "sheen"),
}

PADDLES = {
    "paddle_classic": ("#5a6478", "#d4dce8", "plain"),
    "paddle_neon": ("#067e90", "#7ffaff", "stripes"),
    "paddle_wood": ("#7a4a22", "#d09a60", "grain"),
    "paddle_steel": ("#4a525c", "#b8c2ce", "rivets"),
    "paddle_candy": ("#c8186a", "#ffb8d8", "swirl"),
    "paddle_lava": ("#4a0e06", "#ff6a20", "cracks"),
}

LIGHT = (-0.45, -0.6, 0.66)  # towards the upper left and the viewer


def ball(size, base, light, motif):
    """A lit sphere with the skin's motif, outlined so it reads on every background."""
    img = Canvas(size, size)
    c = size / 2.0
    r = size / 2.0 - max(1.0, size / 32.0)
    base, light = hex_rgb(base), hex_rgb(light)
    outline = max(1.0, size / 24.0)

    def colour(x, y):
        dx, dy = (x - c) / r, (y - c) / r
        d2 = dx * dx + dy * dy
        nz = math.sqrt(max(0.0, 1.0 - d2))
        lambert = clamp01(dx * LIGHT[0] + dy * LIGHT[1] + nz * LIGHT[2])
        col = mix(darker(base, 0.45), base, lambert)
        angle = math.atan2(dy, dx)
        dist = math.sqrt(d2)
        if motif == "stripe" and abs(dy) < 0.22:
            col = mix(col, WHITE, 0.55)
        elif motif == "ring" and abs(dist - 0.58) < 0.1:
            col = mix(col, WHITE, 0.5)
        elif motif == "dots" and dist < 0.8:
            cell = (round(dx * 2.2) + round(dy * 2.2)) % 2 == 0
            if cell and math.hypot(dx * 2.2 - round(dx * 2.2), dy * 2.2 - round(dy * 2.2)) < 0.3:
                col = mix(col, lighter(base, 0.6), 0.8)
        elif motif == "star":
            if dist < 0.3 + 0.28 * abs(math.cos(angle * 2.5 + math.pi / 2)):
                col = mix(col, hex_rgb("#fffbe0"), 0.75)
        elif motif == "tail" and dx > -0.2:
            wave = math.sin(angle * 3 + dist * 6)
            if wave > 0.3:
                col = mix(col, hex_rgb("#ffe9a0"), 0.55)
        elif motif == "facets":
            sector = int((angle + math.pi) / (math.pi / 3))
            col = mix(col, WHITE if sector % 2 else darker(base, 0.5), 0.18)
        elif motif == "sheen":
            col = mix(col, hex_rgb("#d8f0ff") if dy < dx else hex_rgb("#ffd8f0"), 0.25)
        # Specular highlight.
        hx, hy = dx + 0.38, dy + 0.42
        spec = clamp01(1.0 - math.hypot(hx, hy) / 0.35)
        return mix(col, WHITE, spec * spec * 0.9)

    img.fill(circle(c, c, r + outline * 0.5), OUTLINE, 0.85)
    img.fill(circle(c, c, r - outline * 0.5), colour)
    return img


def paddle(w, h, base, accent, motif):
    img = Canvas(w, h)
    base, accent = hex_rgb(base), hex_rgb(accent)
    outline = max(1.0, h / 14.0)
    cy = h / 2.0
    r = h / 2.0 - outline
    body = segment(cy, cy, w - cy, cy, r)
    unit = h / 20.0

    def colour(x, y):
        t = clamp01((y - outline) / (h - 2 * outline))
        col = mix(accent, base, clamp01(t * 1.5))
        u = x / unit
        if motif == "stripes" and int(u / 8) % 2 == 0:
            col = mix(col, WHITE, 0.3)
        elif motif == "grain" and math.sin(u * 0.9 + math.sin(y / unit * 0.7) * 2.5) > 0.6:
            col = mix(col, hex_rgb("#3c1e0a"), 0.35)
        elif motif == "rivets":
            rx = (u % 16) - 8
            if math.hypot(rx, y / unit - 10) < 1.8:
                col = hex_rgb("#eef2f8")
        elif motif == "swirl" and (u + y / unit * 1.5) % 12 < 4:
            col = mix(col, WHITE, 0.55)
        elif motif == "cracks":
            v = math.sin(u * 0.7) * 3 + math.sin(u * 0.23) * 4
            if abs(y / unit - 10 - v) < 1.2 or abs(y / unit - 6 - v * 0.5 + u % 23 * 0.2) < 0.7:
                col = mix(col, hex_rgb("#ffe070"), 0.9)
        if t < 0.28:  # glossy top
            col = mix(col, WHITE, 0.35 * (1 - t / 0.28))
        return col

    img.fill(segment(cy, cy, w - cy, cy, r + outline), OUTLINE, 0.85)
    img.fill(body, colour)
    return img


def gem_shape(cx, cy, s):
    """A cut diamond: a flat crown over a pointed pavilion; s is its half width."""
    return polygon([(cx - s, cy - s * 0.25), (cx - s * 0.55, cy - s * 0.75), (cx + s * 0.55, cy - s * 0.75),
                    (cx + s, cy - s * 0.25), (cx, cy + s * 0.95)])


def gem(img, cx, cy, s, colour):
    colour = hex_rgb(colour)
    img.fill(gem_shape(cx, cy + s * 0.06, s * 1.08), OUTLINE, 0.8)
    # Facets: light on the left crown, dark on the right pavilion.
    img.fill(gem_shape(cx, cy, s), colour)
    img.fill(polygon([(cx - s, cy - s * 0.25), (cx - s * 0.55, cy - s * 0.75), (cx - s * 0.15, cy - s * 0.25)]),
             lighter(colour, 0.55))
    img.fill(polygon([(cx - s * 0.15, cy - s * 0.25), (cx - s * 0.55, cy - s * 0.75), (cx + s * 0.55, cy - s * 0.75),
                      (cx + s * 0.15, cy - s * 0.25)]), lighter(colour, 0.3))
    img.fill(polygon([(cx - s, cy - s * 0.25), (cx - s * 0.15, cy - s * 0.25), (cx, cy + s * 0.95)]),
             lighter(colour, 0.15))
    img.fill(polygon([(cx + s * 0.15, cy - s * 0.25), (cx + s, cy - s * 0.25), (cx, cy + s * 0.95)]),
             darker(colour, 0.3))
    img.fill(circle(cx - s * 0.45, cy - s * 0.5, s * 0.09), WHITE, 0.9)


def diamonds(count, colour, size=128):
    img = Canvas(size, size)
    u = size / 128.0
    spots = {1: [(64, 66, 46)], 2: [(44, 74, 34), (84, 56, 34)],
             3: [(34, 82, 28), (94, 82, 28), (64, 46, 30)]}[count]
    if colour != "#35c4ff":  # the lucky pack: a glow behind
        img.fill(circle(64 * u, 64 * u, 56 * u), hex_rgb("#ffe98a"), 0.55, soft=10 * u)
    for cx, cy, s in spots:
        gem(img, cx * u, cy * u, s * u, colour)
    return img


def star(size, filled):
    img = Canvas(size, size)
    c = size / 2.0
    outer, inner = size * 0.47, size * 0.22
    shape = polygon(star_points(c, c + size * 0.03, outer, inner))
    rounded = lambda x, y: shape(x, y) - size * 0.025  # noqa: E731 (softens the points)
    if filled:
        img.fill(lambda x, y: rounded(x, y) - size * 0.02, hex_rgb("#8a4a00"))
        img.fill(lambda x, y: rounded(x, y) + size * 0.02, vertical(0, size, hex_rgb("#fff3a0"), hex_rgb("#ffa800")))
        inner_shape = polygon(star_points(c, c + size * 0.03, outer * 0.55, inner * 0.55))
        img.fill(inner_shape, WHITE, 0.22)
    else:
        img.fill(lambda x, y: rounded(x, y) - size * 0.02, hex_rgb("#1a1440"), 0.85)
        img.fill(lambda x, y: rounded(x, y) + size * 0.02, hex_rgb("#4a4380"))
    return img


def diamond_icon(size):
    img = Canvas(size, size)
    gem(img, size / 2.0, size * 0.52, size * 0.42, "#35c4ff")
    return img


def power_up_icon(kind, colour, size, pack=False):
    """A round badge: split shows one ball becoming three, throw three balls leaving upwards."""
    img = Canvas(size, size)
    u = size / 48.0
    c = size / 2.0
    colour = hex_rgb(colour)
    img.fill(circle(c, c, 23 * u), OUTLINE, 0.85)
    img.fill(circle(c, c, 21.5 * u), radial(c - 6 * u, c - 8 * u, 30 * u, lighter(colour, 0.35), darker(colour, 0.35)))
    img.fill(circle(c, c - 9 * u, 12 * u), WHITE, 0.12)
    if kind == "split":
        for (ax, ay) in ((14, 33), (34, 33)):
            img.fill(segment(24 * u, 21 * u, ax * u, ay * u, 1.6 * u), WHITE, 0.85)
        balls = [(24, 16, 5.5), (13, 33, 5.0), (35, 33, 5.0)]
    else:
        for ax in (13, 24, 35):
            img.fill(segment(24 * u, 38 * u, ax * u, 20 * u, 1.6 * u), WHITE, 0.85)
        balls = [(13, 15, 5.0), (24, 11, 5.0), (35, 15, 5.0)]
        img.fill(round_rect(24 * u, 38 * u, 8 * u, 2.4 * u, 2.4 * u), WHITE)
    for bx, by, br in balls:
        img.fill(circle(bx * u, by * u, (br + 1) * u), OUTLINE, 0.6)
        img.fill(circle(bx * u, by * u, br * u), radial((bx - 1.5) * u, (by - 1.5) * u, br * u * 1.4, WHITE, hex_rgb("#c8d4f0")))
    if pack:  # a pack: "+" badge in the corner
        img.fill(circle(38 * u, 39 * u, 8 * u), OUTLINE, 0.9)
        img.fill(circle(38 * u, 39 * u, 6.8 * u), hex_rgb("#3ddc84"))
        img.fill(union(round_rect(38 * u, 39 * u, 4 * u, 1.1 * u, 0.5 * u), round_rect(38 * u, 39 * u, 1.1 * u, 4 * u, 0.5 * u)), WHITE)
    return img


def falling_power_up(kind, colour):
    """The capsule that falls in play (48 px: half a world unit)."""
    img = Canvas(48, 48)
    colour = hex_rgb(colour)
    img.fill(circle(24, 24, 23), colour, 0.35, soft=3)
    badge = power_up_icon(kind, "#" + "".join("%02x" % int(v * 255) for v in colour), 40)
    img.paste(badge, 4, 4)
    return img


def sprites():
    made = {}
    for name, args in BALLS.items():
        made[name] = ball(32, *args)
        made[name + "_large"] = ball(128, *args)
    for name, args in PADDLES.items():
        made[name] = paddle(96, 20, *args)
        made[name + "_large"] = paddle(288, 60, *args)
    made["icon_diamonds_small"] = diamonds(1, "#35c4ff")
    made["icon_diamonds_medium"] = diamonds(2, "#35c4ff")
    made["icon_diamonds_large"] = diamonds(3, "#35c4ff")
    made["icon_diamonds_lucky"] = diamonds(2, "#c07bff")
    made["icon_diamond"] = diamond_icon(96)
    made["icon_split"] = power_up_icon("split", "#ff8a00", 128)
    made["icon_split_pack"] = power_up_icon("split", "#e0306a", 128, pack=True)
    made["icon_throw"] = power_up_icon("throw", "#2e9bff", 128)
    made["icon_throw_pack"] = power_up_icon("throw", "#1f5fd0", 128, pack=True)
    made["powerup_split"] = falling_power_up("split", "#ff8a00")
    made["powerup_throw"] = falling_power_up("throw", "#2e9bff")
    made["star_filled"] = star(128, True)
    made["star_empty"] = star(128, False)
    return made



