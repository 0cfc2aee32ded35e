"""A tiny anti-aliased 2D painter for the sprite tool: signed-distance shapes composited over an
RGBA canvas, and a PNG writer and reader for the files it makes. Pure Python, deterministic.

Coordinates are pixels from the top-left; a shape is a function (x, y) -> signed distance in
pixels (negative inside), evaluated at pixel centres.
"""
import math
import struct
import zlib


def hex_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(c, t):
    return mix(c, (1.0, 1.0, 1.0), t)


def darker(c, t):
    return mix(c, (0.0, 0.0, 0.0), t)


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def smoothstep(e0, e1, v):
    t = clamp01((v - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


class Canvas:
    """Straight-alpha RGBA pixels, floats in [0, 1]."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0.0] * (w * h * 4)

    def blend(self, x, y, rgb, a):
        if a <= 0.0:
            return
        i = (y * self.w + x) * 4
        p = self.px
        da = p[i + 3]
        oa = a + da * (1 - a)
        if oa <= 0.0:
            return
        k = da * (1 - a)
        p[i] = (rgb[0] * a + p[i] * k) / oa
        p[i + 1] = (rgb[1] * a + p[i + 1] * k) / oa
        p[i + 2] = (rgb[2] * a + p[i + 2] * k) / oa
        p[i + 3] = oa

    def fill(self, shape, colour, alpha=1.0, box=None, soft=0.0):
        """Paints `shape` with `colour` (an rgb tuple or a function (x, y) -> rgb). `soft` > 0
        blurs the edge over that many pixels (shadows and glows)."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        paint = colour if callable(colour) else None
        for y in range(y0, y1):
            py = y + 0.5
            for x in range(x0, x1):
                d = shape(x + 0.5, py)
                if soft > 0.0:
                    cover = 1.0 - smoothstep(-soft, soft, d)
                else:
                    cover = 0.5 - d
                    cover = 0.0 if cover < 0.0 else 1.0 if cover > 1.0 else cover
                if cover > 0.0:
                    self.blend(x, y, paint(x + 0.5, py) if paint else colour, cover * alpha)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                i = (y * other.w + x) * 4
                a = other.px[i + 3]
                tx, ty = ox + x, oy + y
                if a > 0 and 0 <= tx < self.w and 0 <= ty < self.h:
                    self.blend(tx, ty, other.px[i:i + 3], a)

    def rgba8(self):
        out = bytearray()
        for v in self.px:
            out.append(int(round(clamp01(v) * 255)))
        return out


# --- Shapes ----------------------------------------------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def round_rect(cx, cy, hw, hh, r):
    def d(x, y):
        qx = abs(x - cx) - (hw - r)
        qy = abs(y - cy) - (hh - r)
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def segment(ax, ay, bx, by, r):
    """A capsule: the segment a-b thickened by r."""
    vx, vy = bx - ax, by - ay
    length2 = vx * vx + vy * vy or 1e-9

    def d(x, y):
        t = clamp01(((x - ax) * vx + (y - ay) * vy) / length2)
        return math.hypot(x - ax - vx * t, y - ay - vy * t) - r
    return d


def polygon(points):
    """Signed distance to a simple polygon (any winding)."""
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        j = n - 1
        for i in range(n):
            xi, yi = points[i]
            xj, yj = points[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey or 1e-9))
            dx, dy = wx - ex * t, wy - ey * t
            dist = dx * dx + dy * dy
            if dist < best:
                best = dist
            if (yi > y) != (yj > y) and x < xi + (y - yi) * (xj - xi) / (yj - yi):
                inside = not inside
            j = i
        s = math.sqrt(best)
        return -s if inside else s
    return d


def star_points(cx, cy, outer, inner, count=5, turn=-90.0):
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / count)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def offset(shape, amount):
    """Grows (amount > 0) or shrinks a shape."""
    return lambda x, y: shape(x, y) - amount


def moved(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


# --- Colour fields ---------------------------------------------------------------------------

def vertical(y0, y1, top, bottom):
    return lambda x, y: mix(top, bottom, clamp01((y - y0) / (y1 - y0)))


def radial(cx, cy, r, inner, outer):
    return lambda x, y: mix(inner, outer, clamp01(math.hypot(x - cx, y - cy) / r))


# --- PNG -------------------------------------------------------------------------------------

def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, canvas):
    rgba = canvas.rgba8()
    stride = canvas.w * 4
    raw = bytearray()
    for y in range(canvas.h):
        raw.append(0)
        raw += rgba[y * stride:(y + 1) * stride]
    png = b"\x89PNG\r\n\x1a\n"
    png += _chunk(b"IHDR", struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0))
    png += _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def read_png(path):
    """Reads an 8-bit RGB or RGBA PNG (not interlaced), such as the game's screenshots."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h, channels = 8, b"", 0, 0, 4
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body[:13])
            if depth != 8 or colour_type not in (2, 6) or interlace:
                raise ValueError("%s: only 8-bit RGB or RGBA, not interlaced, is read here" % path)
            channels = 4 if colour_type == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * channels
    previous = bytearray(stride)
    canvas = Canvas(w, h)
    for y in range(h):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + _paeth(left, up, corner)) & 0xFF
        previous = row
        for x in range(w):
            o = (y * w + x) * 4
            src = x * channels
            canvas.px[o] = row[src] / 255.0
            canvas.px[o + 1] = row[src + 1] / 255.0
            canvas.px[o + 2] = row[src + 2] / 255.0
            canvas.px[o + 3] = row[src + 3] / 255.0 if channels == 4 else 1.0
    return canvas
