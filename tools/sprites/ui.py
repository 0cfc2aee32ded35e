"""Screen furniture: buttons, panels, popup frames, tabs, bars, the glyphs on round buttons, the
lucky wheel, the lock and the check mark.

Sliced sprites (listed in BORDERS) are small: the engine keeps their border and stretches the
rest, so their middle rows and columns are flat colour."""
import math

from draw import (Canvas, circle, clamp01, darker, hex_rgb, lighter, mix, polygon, radial, ring,
                  round_rect, segment, smoothstep, star_points, subtract, union, vertical)

WHITE = (1.0, 1.0, 1.0)
OUTLINE = hex_rgb("#140c2e")

# Button faces: (top, bottom, lip).
BUTTONS = {
    "button_primary": ("#ffd04a", "#ff8a1a", "#b84a00"),
    "button_secondary": ("#5fd0ff", "#2a7ae8", "#16408e"),
    "button_success": ("#7ef07a", "#25b450", "#11702e"),
    "button_disabled": ("#a4a8b8", "#7c8094", "#4c4f60"),
}
ROUND_BUTTONS = {
    "button_round": BUTTONS["button_primary"],
    "button_round_secondary": BUTTONS["button_secondary"],
    "button_round_success": BUTTONS["button_success"],
    "button_round_dark": ("#4a3f8a", "#2c2560", "#150f36"),
}

# name: (left, bottom, right, top) in sprite pixels, for borders.txt.
BORDERS = {}


def button(top, bottom, lip):
    """128 x 128, sliced 44 / 52: a glossy face over a darker lip, the press depth of a phone
    button. Face gradient lives in the top border; the middle is flat."""
    size = 128
    img = Canvas(size, size)
    top, bottom, lip = hex_rgb(top), hex_rgb(bottom), hex_rgb(lip)
    r = 36
    img.fill(round_rect(64, 66, 63, 62, r), OUTLINE, 0.35, soft=2.0)  # soft drop shadow
    img.fill(round_rect(64, 66, 60, 58, r), lip)
    face = round_rect(64, 58, 60, 56, r)

    def colour(x, y):
        t = clamp01((y - 2) / 44.0)
        return mix(top, bottom, t) if y < 46 else bottom
    img.fill(face, colour)
    img.fill(round_rect(64, 22, 48, 12, 12), WHITE, 0.28)  # gloss
    img.fill(subtract(face, round_rect(64, 60, 57, 53, r - 3)), WHITE, 0.22)  # inner rim
    return img


def round_button(top, bottom, lip, size=160):
    img = Canvas(size, size)
    top, bottom, lip = hex_rgb(top), hex_rgb(bottom), hex_rgb(lip)
    c = size / 2.0
    r = size * 0.45
    img.fill(circle(c, c + 6, r + 3), OUTLINE, 0.35, soft=3.0)
    img.fill(circle(c, c + 6, r), lip)
    img.fill(circle(c, c, r), vertical(c - r, c + r, top, bottom))
    img.fill(subtract(circle(c, c, r), circle(c, c + 3, r - 4)), WHITE, 0.25)
    img.fill(lambda x, y: math.hypot((x - c) / 1.6, y - (c - r * 0.55)) - r * 0.32, WHITE, 0.25)
    return img


def panel(size, radius, fill, rim, rim_width, alpha, gloss=True):
    img = Canvas(size, size)
    c = size / 2.0
    fill, rim = hex_rgb(fill), hex_rgb(rim)
    img.fill(round_rect(c, c, c - 1, c - 1, radius), rim, alpha)
    img.fill(round_rect(c, c, c - 1 - rim_width, c - 1 - rim_width, radius - rim_width), fill, alpha)
    if gloss:
        img.fill(subtract(round_rect(c, c, c - 1 - rim_width, c - 1 - rim_width, radius - rim_width),
                          round_rect(c, c + 3, c - 1 - rim_width, c - 1 - rim_width, radius - rim_width)),
                 WHITE, 0.18)
    return img


def popup_frame():
    """160 x 160, sliced 64: a violet card with a golden rim, for every popup."""
    size = 160
    img = Canvas(size, size)
    c = size / 2.0
    img.fill(round_rect(c, c + 4, c - 2, c - 4, 44), OUTLINE, 0.45, soft=3.0)
    img.fill(round_rect(c, c, c - 4, c - 4, 40), vertical(0, 60, hex_rgb("#ffe58a"), hex_rgb("#d88a1a")))
    img.fill(round_rect(c, c, c - 12, c - 12, 32), hex_rgb("#8a4a10"))
    img.fill(round_rect(c, c, c - 15, c - 15, 29), lambda x, y: mix(hex_rgb("#5a44b8"), hex_rgb("#3a2c8a"),
                                                                   clamp01((y - 15) / 50.0)))
    return img


def header_ribbon():
    """256 x 112, sliced 64 left and right: the title band across a popup's top."""
    w, h = 256, 112
    img = Canvas(w, h)
    img.fill(polygon([(0, 34), (46, 34), (46, 100), (0, 100), (20, 67)]), hex_rgb("#a01840"))
    img.fill(polygon([(w, 34), (w - 46, 34), (w - 46, 100), (w, 100), (w - 20, 67)]), hex_rgb("#a01840"))
    img.fill(round_rect(w / 2, 54, w / 2 - 28, 44, 14), OUTLINE, 0.5, soft=2.0)
    img.fill(round_rect(w / 2, 50, w / 2 - 30, 42, 12), vertical(8, 92, hex_rgb("#ff5a7a"), hex_rgb("#d0204a")))
    img.fill(round_rect(w / 2, 26, w / 2 - 40, 10, 8), WHITE, 0.22)
    return img


def tab(on):
    """128 x 96, sliced 40 / 0 / 40 / 40: a tab rounded at the top, open at the bottom."""
    w, h = 128, 96
    img = Canvas(w, h)
    top, bottom = (("#ffd04a", "#ff9a1a") if on else ("#4e4390", "#3a3078"))
    shape = round_rect(64, 64, 62, 70, 30)
    img.fill(shape, OUTLINE, 0.6)
    img.fill(round_rect(64, 66, 58, 68, 27), vertical(4, 44, hex_rgb(top), hex_rgb(bottom)))
    img.fill(round_rect(64, 20, 42, 8, 8), WHITE, 0.25 if on else 0.1)
    return img


def bar(fill):
    """64 x 44, sliced 20: a progress bar's trough or fill."""
    img = Canvas(64, 44)
    if fill:
        img.fill(round_rect(32, 22, 30, 20, 18), vertical(2, 42, hex_rgb("#9bff7a"), hex_rgb("#20b04a")))
        img.fill(round_rect(32, 12, 22, 4, 4), WHITE, 0.4)
    else:
        img.fill(round_rect(32, 22, 32, 22, 20), OUTLINE, 0.9)
        img.fill(round_rect(32, 23, 29, 19, 17), hex_rgb("#2a2258"))
    return img


# --- Glyphs: white on transparent, 96 x 96, drawn on round buttons (tint them freely) -----------

def glyph(shape):
    img = Canvas(96, 96)
    img.fill(lambda x, y: shape(x, y - 3) - 3, OUTLINE, 0.35)  # a faint shadow below
    img.fill(shape, WHITE)
    return img


def gear(cx, cy, r):
    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        teeth = 0.5 + 0.5 * math.copysign(1, math.cos(a * 8)) * min(1, abs(math.cos(a * 8)) * 3)
        return math.hypot(x - cx, y - cy) - (r * 0.78 + r * 0.22 * teeth)
    return subtract(d, circle(cx, cy, r * 0.36))


def arrow_back():
    return union(polygon([(18, 48), (46, 20), (46, 76)]), round_rect(56, 48, 22, 9, 4))


def restart():
    arc = subtract(ring(48, 50, 26, 12), polygon([(48, 50), (80, 10), (96, 10), (96, 50)]))
    return union(arc, polygon([(60, 8), (84, 28), (56, 38)]))


def cart():
    body = polygon([(12, 24), (24, 24), (32, 58), (76, 58), (84, 32), (28, 32)])
    basket = subtract(union(body, segment(12, 22, 24, 22, 5)), polygon([(34, 38), (76, 38), (72, 52), (37, 52)]))
    return union(basket, circle(38, 72, 7), circle(70, 72, 7))


def ellipse(cx, cy, a, b):
    return lambda x, y: (math.hypot((x - cx) / a, (y - cy) / b) - 1.0) * min(a, b)


def gift():
    box = round_rect(48, 66, 29, 20, 4)
    lid = round_rect(48, 42, 35, 8, 3)
    slits = union(round_rect(40, 58, 2, 34, 0), round_rect(56, 58, 2, 34, 0))
    loops = union(subtract(ellipse(33, 24, 15, 9), ellipse(34, 25, 7, 3.5)),
                  subtract(ellipse(63, 24, 15, 9), ellipse(62, 25, 7, 3.5)))
    return union(subtract(union(box, lid), slits), subtract(loops, round_rect(48, 34, 40, 2, 0)), circle(48, 28, 7))


def ad():
    screen = subtract(round_rect(48, 52, 38, 28, 8), round_rect(48, 52, 30, 20, 4))
    play = polygon([(40, 40), (40, 64), (60, 52)])
    return union(screen, play, segment(36, 14, 46, 24, 3.5), segment(60, 14, 50, 24, 3.5))


def sound(on):
    speaker = polygon([(14, 38), (30, 38), (50, 18), (50, 78), (30, 58), (14, 58)])
    if on:
        waves = union(intersect_half(ring(50, 48, 16, 7)), intersect_half(ring(50, 48, 30, 7)))
        return union(speaker, waves)
    return union(speaker, segment(60, 34, 84, 62, 4.5), segment(84, 34, 60, 62, 4.5))


def intersect_half(shape):
    return lambda x, y: max(shape(x, y), 56 - x, abs(y - 48) - (x - 50) * 0.9)


def home():
    roof = polygon([(48, 12), (88, 48), (78, 48), (78, 82), (18, 82), (18, 48), (8, 48)])
    return subtract(roof, round_rect(48, 68, 9, 15, 2))


def share():
    nodes = union(circle(68, 24, 11), circle(28, 48, 11), circle(68, 72, 11))
    return union(nodes, segment(68, 24, 28, 48, 3.5), segment(28, 48, 68, 72, 3.5))


def calendar():
    page = subtract(round_rect(48, 54, 34, 30, 6), round_rect(48, 62, 27, 18, 2))
    cells = union(*[round_rect(32 + 16 * i, 58 + 12 * j, 4.5, 3.5, 1) for i in range(3) for j in range(2)])
    return union(page, cells, round_rect(32, 22, 4, 9, 3), round_rect(64, 22, 4, 9, 3))


def wheel_glyph():
    spokes = union(*[segment(48, 48, 48 + 30 * math.cos(a), 48 + 30 * math.sin(a), 3)
                     for a in [i * math.pi / 4 for i in range(8)]])
    return union(ring(48, 48, 34, 8), spokes, circle(48, 48, 8))


def next_glyph():
    return union(polygon([(20, 20), (52, 48), (20, 76)]), polygon([(48, 20), (80, 48), (48, 76)]))


def trophy():
    cup = polygon([(24, 16), (72, 16), (68, 46), (48, 60), (28, 46)])
    handles = union(ring(22, 32, 10, 5), ring(74, 32, 10, 5))
    return union(cup, handles, round_rect(48, 68, 5, 10, 1), round_rect(48, 80, 18, 5, 2))


GLYPHS = {
    "icon_play": lambda: polygon([(32, 18), (32, 78), (80, 48)]),
    "icon_pause": lambda: union(round_rect(34, 48, 9, 30, 4), round_rect(62, 48, 9, 30, 4)),
    "icon_close": lambda: union(segment(24, 24, 72, 72, 8), segment(72, 24, 24, 72, 8)),
    "icon_back": arrow_back,
    "icon_settings": lambda: gear(48, 48, 38),
    "icon_shop": cart,
    "icon_gift": gift,
    "icon_ad": ad,
    "icon_restart": restart,
    "icon_home": home,
    "icon_next": next_glyph,
    "icon_share": share,
    "icon_sound_on": lambda: sound(True),
    "icon_sound_off": lambda: sound(False),
    "icon_calendar": calendar,
    "icon_wheel": wheel_glyph,
    "icon_trophy": trophy,
    "icon_star_rate": lambda: polygon(star_points(48, 50, 40, 18)),
}


def lock(size=96):
    img = Canvas(size, size)
    u = size / 96.0
    shackle = subtract(segment(48 * u, 30 * u, 48 * u, 44 * u, 22 * u), segment(48 * u, 30 * u, 48 * u, 48 * u, 12 * u))
    img.fill(lambda x, y: shackle(x, y) - 2.5 * u, OUTLINE, 0.8)
    img.fill(shackle, vertical(0, 50 * u, hex_rgb("#eef2f8"), hex_rgb("#8a94a8")))
    body = round_rect(48 * u, 62 * u, 30 * u, 24 * u, 7 * u)
    img.fill(lambda x, y: body(x, y) - 2.5 * u, OUTLINE, 0.85)
    img.fill(body, vertical(38 * u, 86 * u, hex_rgb("#ffd84a"), hex_rgb("#d08a10")))
    img.fill(union(circle(48 * u, 58 * u, 6 * u), round_rect(48 * u, 68 * u, 2.5 * u, 8 * u, 1.5 * u)), hex_rgb("#6a3a00"))
    return img


def check(size=96):
    img = Canvas(size, size)
    u = size / 96.0
    img.fill(circle(48 * u, 48 * u, 44 * u), OUTLINE, 0.85)
    img.fill(circle(48 * u, 48 * u, 41 * u), vertical(6 * u, 90 * u, hex_rgb("#8af07a"), hex_rgb("#1fa84a")))
    mark = union(segment(28 * u, 50 * u, 42 * u, 64 * u, 6.5 * u), segment(42 * u, 64 * u, 70 * u, 34 * u, 6.5 * u))
    img.fill(mark, WHITE)
    return img


def level_button(state):
    """160 x 160, a level tile: open (violet), done (gold rim) or locked (grey)."""
    size = 160
    img = Canvas(size, size)
    faces = {"open": ("#7a64e8", "#4a36b0", "#2a1c70"), "done": ("#7a64e8", "#4a36b0", "#2a1c70"),
             "locked": ("#6a6880", "#4a4860", "#2a2838")}
    top, bottom, lip = (hex_rgb(v) for v in faces[state])
    img.fill(round_rect(80, 86, 74, 72, 36), OUTLINE, 0.45, soft=3.0)
    img.fill(round_rect(80, 86, 72, 70, 34), lip)
    img.fill(round_rect(80, 78, 72, 70, 34), vertical(8, 148, top, bottom))
    if state == "done":
        img.fill(subtract(round_rect(80, 78, 72, 70, 34), round_rect(80, 78, 64, 62, 28)),
                 vertical(8, 148, hex_rgb("#ffe58a"), hex_rgb("#e09a20")))
    img.fill(round_rect(80, 30, 50, 12, 12), WHITE, 0.2)
    return img


# --- The lucky wheel -------------------------------------------------------------------------

WHEEL_COLOURS = ["#ff5a7a", "#ffb02e", "#4ad06a", "#2ea8ff", "#a45aff", "#ffd84a", "#ff7a3a", "#2ed0c0"]


def wheel(size=512):
    """Eight slots of 45 degrees; slot 0 is centred straight up, the rest follow clockwise. The
    rim carries lights between the slots; the middle is left for a hub button."""
    img = Canvas(size, size)
    c = size / 2.0
    r = size / 2.0 - 6
    rim_inner = r - 30
    img.fill(circle(c, c + 6, r + 2), OUTLINE, 0.45, soft=4.0)
    img.fill(circle(c, c, r), vertical(0, size, hex_rgb("#ffe58a"), hex_rgb("#c8780a")))
    img.fill(circle(c, c, rim_inner + 4), hex_rgb("#5a2a00"))
    colours = [hex_rgb(v) for v in WHEEL_COLOURS]

    def slot(x, y):
        # Clockwise angle from straight up, 0..360; slot i spans i*45 +- 22.5.
        a = (math.degrees(math.atan2(x - c, -(y - c))) + 360.0 + 22.5) % 360.0
        i = int(a // 45) % 8
        base = colours[i]
        edge = min(a % 45, 45 - a % 45)  # degrees from the nearest divider
        dist = math.hypot(x - c, y - c) / rim_inner
        col = mix(lighter(base, 0.25), darker(base, 0.15), dist)
        if edge * math.pi / 180 * dist * rim_inner < 2.5:
            col = hex_rgb("#fff6d8")
        return col
    img.fill(circle(c, c, rim_inner), slot)
    # Lights on the rim, one at each divider and one mid-slot.
    for k in range(16):
        a = math.radians(k * 22.5 - 90 + 22.5)
        lx, ly = c + (r - 15) * math.cos(a), c + (r - 15) * math.sin(a)
        on = k % 2 == 0
        img.fill(circle(lx, ly, 8.5), hex_rgb("#fff8c0") if on else hex_rgb("#ffb020"))
        if on:
            img.fill(circle(lx, ly, 12), hex_rgb("#fff8c0"), 0.35, soft=3)
    img.fill(circle(c, c, 44), OUTLINE, 0.5, soft=3)
    img.fill(circle(c, c, 40), vertical(c - 40, c + 40, hex_rgb("#ffe58a"), hex_rgb("#d88a1a")))
    img.fill(circle(c, c, 30), vertical(c - 30, c + 30, hex_rgb("#6a50d8"), hex_rgb("#3a2a90")))
    return img


def wheel_pointer():
    """96 x 128: points down at the slot under it, from above the wheel."""
    w, h = 96, 128
    img = Canvas(w, h)
    body = union(circle(48, 40, 34), polygon([(22, 58), (74, 58), (48, 122)]))
    img.fill(lambda x, y: body(x, y - 4) - 3, OUTLINE, 0.45, soft=2)
    img.fill(lambda x, y: body(x, y) - 3, hex_rgb("#7a1030"))
    img.fill(body, vertical(6, 122, hex_rgb("#ff6a8a"), hex_rgb("#c81848")))
    img.fill(circle(48, 40, 14), vertical(26, 54, hex_rgb("#fff3a0"), hex_rgb("#ffa800")))
    img.fill(circle(40, 24, 6), WHITE, 0.5)
    return img


def glow(size=256):
    img = Canvas(size, size)
    c = size / 2.0
    img.fill(lambda x, y: math.hypot(x - c, y - c) - c * 0.5, WHITE, 0.9, soft=c * 0.48)
    return img


def rays(size=384):
    """A burst of soft rays behind a reward, fading outwards; spin it slowly."""
    img = Canvas(size, size)
    c = size / 2.0

    def shape(x, y):
        a = math.atan2(y - c, x - c)
        return max((0.6 - abs(math.sin(a * 8))) * 40, math.hypot(x - c, y - c) - c * 0.96)

    def colour(x, y):
        return mix(hex_rgb("#fff6c0"), hex_rgb("#ffcf4a"), clamp01(math.hypot(x - c, y - c) / c))
    for y in range(size):  # alpha falls off with the distance from the middle
        for x in range(size):
            d = shape(x + 0.5, y + 0.5)
            cover = clamp01(0.5 - d)
            if cover > 0:
                fade = 1.0 - smoothstep(0.2, 1.0, math.hypot(x + 0.5 - c, y + 0.5 - c) / c)
                img.blend(x, y, colour(x + 0.5, y + 0.5), cover * 0.6 * fade)
    img.fill(circle(c, c, c * 0.3), hex_rgb("#fff6c0"), 0.55, soft=c * 0.28)
    return img


def logo_emblem(size=256):
    """The game's emblem for the splash and the menu's title: an arc of coloured bricks over a
    ball leaving its paddle, on a golden-rimmed violet disc."""
    img = Canvas(size, size)
    c = size / 2.0
    img.fill(circle(c, c + 5, 124), OUTLINE, 0.45, soft=4)
    img.fill(circle(c, c, 122), vertical(0, size, hex_rgb("#ffe58a"), hex_rgb("#c8780a")))
    img.fill(circle(c, c, 110), vertical(0, size, hex_rgb("#5a44c8"), hex_rgb("#22186a")))
    # The bricks: an arc of seven, from pink to cyan.
    for k in range(7):
        a = math.radians(-160 + k * (140 / 6.0))
        bx, by = c + 74 * math.cos(a), c + 10 + 74 * math.sin(a)
        tint = mix(hex_rgb("#ff5a9a"), hex_rgb("#4ad8ff"), k / 6.0)
        turn = a + math.pi / 2
        ux, uy = math.cos(turn), math.sin(turn)
        corners = [(bx + ux * dx * 15 - uy * dy * 9, by + uy * dx * 15 + ux * dy * 9)
                   for dx, dy in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
        brick = polygon(corners)
        img.fill(lambda x, y, b=brick: b(x, y) - 2.5, OUTLINE, 0.8)
        img.fill(brick, tint)
        img.fill(lambda x, y, b=brick: b(x, y) + 5, lighter(tint, 0.4), 0.3)
    # The ball rising with its trail, and the paddle below.
    for t in range(6):
        img.fill(circle(c - 38 + t * 7, c + 44 - t * 12, 4 + t * 1.6), hex_rgb("#fff6c0"), 0.12 + t * 0.05)
    img.fill(circle(c + 8, c - 28, 17), OUTLINE, 0.85)
    img.fill(circle(c + 8, c - 28, 15), radial(c + 2, c - 34, 22, WHITE, hex_rgb("#b8c4e8")))
    img.fill(segment(c - 40, c + 64, c + 40, c + 64, 11), OUTLINE, 0.85)
    img.fill(segment(c - 40, c + 64, c + 40, c + 64, 9), vertical(c + 55, c + 73, hex_rgb("#7ffaff"), hex_rgb("#067e90")))
    return img


def sprites():
    made = {"logo_emblem": logo_emblem()}
    for name, args in BUTTONS.items():
        made[name] = button(*args)
        BORDERS[name] = (44, 52, 44, 44)
    for name, args in ROUND_BUTTONS.items():
        made[name] = round_button(*args)
    made["panel"] = panel(96, 32, "#2a2258", "#5a4cb0", 3, 0.94)
    BORDERS["panel"] = (36, 36, 36, 36)
    made["panel_light"] = panel(96, 28, "#f4efff", "#c8bcf0", 3, 1.0, gloss=False)
    BORDERS["panel_light"] = (32, 32, 32, 32)
    made["panel_item"] = panel(96, 24, "#3c3284", "#6a5ad0", 3, 1.0)
    BORDERS["panel_item"] = (28, 28, 28, 28)
    made["popup_frame"] = popup_frame()
    BORDERS["popup_frame"] = (64, 64, 64, 64)
    made["popup_header"] = header_ribbon()
    BORDERS["popup_header"] = (64, 0, 64, 0)
    made["tab_on"] = tab(True)
    made["tab_off"] = tab(False)
    BORDERS["tab_on"] = BORDERS["tab_off"] = (40, 0, 40, 40)
    made["bar_back"] = bar(False)
    made["bar_fill"] = bar(True)
    BORDERS["bar_back"] = BORDERS["bar_fill"] = (20, 20, 20, 20)
    for name, shape in GLYPHS.items():
        made[name] = glyph(shape())
    made["icon_lock"] = lock()
    made["icon_check"] = check()
    for state in ("open", "done", "locked"):
        made["level_button_" + state] = level_button(state)
    made["wheel"] = wheel()
    made["wheel_pointer"] = wheel_pointer()
    made["glow"] = glow()
    made["rays"] = rays()
    return made



