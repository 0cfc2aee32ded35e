"""Drawing on a 44 x 44 level grid, and the reachability check shared by the maker and the validator.

Coordinates here are (x, row): x the column from the left, row counted from the TOP, as the
level files write their rows. Cells: '.' empty, '#' ordinary, 'X' indestructible, 'H' row,
'V' column and 'R' 5 x 5 square explosives.
"""
import math

SIZE = 44
BREAKABLE = "#HVR"
EXPLOSIVE_RADIUS = 2  # the square explosive breaks the 5 x 5 square centred on it
PLAY_ROWS = 38  # rows below this stay empty: room for the paddle and the launch


class Grid:
    def __init__(self):
        self.cells = [["."] * SIZE for _ in range(SIZE)]

    def get(self, x, row):
        return self.cells[row][x]

    def set(self, x, row, ch):
        if 0 <= x < SIZE and 0 <= row < PLAY_ROWS:
            self.cells[row][x] = ch

    def rect(self, x0, r0, x1, r1, ch="#"):
        for row in range(r0, r1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, row, ch)

    def frame(self, x0, r0, x1, r1, ch="X"):
        for x in range(x0, x1 + 1):
            self.set(x, r0, ch)
            self.set(x, r1, ch)
        for row in range(r0, r1 + 1):
            self.set(x0, row, ch)
            self.set(x1, row, ch)

    def disc(self, cx, cr, radius, ch="#", squash=1.0):
        for row in range(SIZE):
            for x in range(SIZE):
                if math.hypot(x - cx, (row - cr) / squash) <= radius:
                    self.set(x, row, ch)

    def ring(self, cx, cr, inner, outer, ch="#", squash=1.0):
        for row in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x - cx, (row - cr) / squash)
                if inner <= d <= outer:
                    self.set(x, row, ch)

    def poly(self, points, ch="#"):
        """Fills the polygon given by (x, row) points (even-odd rule, cell centres)."""
        n = len(points)
        for row in range(SIZE):
            for x in range(SIZE):
                px, py = x + 0.5, row + 0.5
                inside = False
                for i in range(n):
                    x0, y0 = points[i]
                    x1, y1 = points[(i + 1) % n]
                    if (y0 > py) != (y1 > py):
                        cross = x0 + (py - y0) * (x1 - x0) / (y1 - y0)
                        if px < cross:
                            inside = not inside
                if inside:
                    self.set(x, row, ch)

    def line(self, x0, r0, x1, r1, ch="X", width=1):
        steps = max(abs(x1 - x0), abs(r1 - r0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            r = round(r0 + (r1 - r0) * i / steps)
            for dx in range(width):
                for dr in range(width):
                    self.set(x + dx, r + dr, ch)

    def art(self, lines, scale, ox=0, orow=0):
        """Pixel art: each character a scale x scale patch. An explosive pixel becomes one
        explosive in the middle of an ordinary patch, so pictures don't turn into minefields."""
        for ar, text in enumerate(lines):
            for ac, ch in enumerate(text):
                if ch in " .":
                    continue
                base = "#" if ch in "HVR" else ch
                for dr in range(scale):
                    for dc in range(scale):
                        self.set(ox + ac * scale + dc, orow + ar * scale + dr, base)
                if ch in "HVR":
                    self.set(ox + ac * scale + scale // 2, orow + ar * scale + scale // 2, ch)

    def replace(self, old, new, predicate=lambda x, row: True):
        for row in range(SIZE):
            for x in range(SIZE):
                if self.cells[row][x] == old and predicate(x, row):
                    self.cells[row][x] = new

    def mirror(self):
        """Copies the left half onto the right half."""
        for row in range(SIZE):
            for x in range(SIZE // 2):
                self.cells[row][SIZE - 1 - x] = self.cells[row][x]

    def rows(self):
        return ["".join(r) for r in self.cells]

    def count(self, chars):
        return sum(1 for r in self.cells for c in r if c in chars)


def explosion(cells, x, row):
    """The cells an explosive at (x, row) breaks, itself included."""
    ch = cells[row][x]
    if ch == "H":
        return [(cx, row) for cx in range(SIZE)]
    if ch == "V":
        return [(x, cr) for cr in range(SIZE)]
    if ch == "R":
        return [(cx, cr) for cr in range(row - EXPLOSIVE_RADIUS, row + EXPLOSIVE_RADIUS + 1)
                for cx in range(x - EXPLOSIVE_RADIUS, x + EXPLOSIVE_RADIUS + 1)
                if 0 <= cx < SIZE and 0 <= cr < SIZE]
    return [(x, row)]


def unreachable_blocks(rows, window=2):
    """Breakable blocks a ball can never hit. A ball is taken to need an open `window` x `window`
    square to pass; it starts below the grid. A block beside a square the ball reaches breaks
    (with its explosions), which opens more room. Returns the breakable cells left standing."""
    cells = [list(r) for r in rows]
    last = SIZE - window
    reach = set()

    def fits(x, r):
        return (0 <= x <= last and 0 <= r <= last and
                all(cells[r + dr][x + dc] == "." for dr in range(window) for dc in range(window)))

    def touches_reach(x, r):
        return any((nx, nr) in reach for nx, nr in ((x + 1, r), (x - 1, r), (x, r + 1), (x, r - 1)))

    queue = [(x, last) for x in range(last + 1) if fits(x, last)]
    reach.update(queue)
    while queue:
        x, r = queue.pop()
        for nx, nr in ((x + 1, r), (x - 1, r), (x, r + 1), (x, r - 1)):
            if (nx, nr) not in reach and fits(nx, nr):
                reach.add((nx, nr))
                queue.append((nx, nr))
        # The cells along the window's sides are what the ball hits from here.
        sides = [(x + d, r - 1) for d in range(window)] + [(x + d, r + window) for d in range(window)]
        sides += [(x - 1, r + d) for d in range(window)] + [(x + window, r + d) for d in range(window)]
        broken = []
        pending = [(cx, cr) for cx, cr in sides if 0 <= cx < SIZE and 0 <= cr < SIZE and cells[cr][cx] in BREAKABLE]
        while pending:
            cx, cr = pending.pop()
            if cells[cr][cx] not in BREAKABLE:
                continue
            for ex, er in explosion(cells, cx, cr):
                if (ex, er) != (cx, cr) and cells[er][ex] in BREAKABLE:
                    pending.append((ex, er))
            cells[cr][cx] = "."
            broken.append((cx, cr))
        # Newly open cells may complete windows next to the reached ones.
        for cx, cr in broken:
            for wx in range(cx - window + 1, cx + 1):
                for wr in range(cr - window + 1, cr + 1):
                    if (wx, wr) not in reach and fits(wx, wr) and touches_reach(wx, wr):
                        reach.add((wx, wr))
                        queue.append((wx, wr))
    return [(x, r) for r in range(SIZE) for x in range(SIZE) if cells[r][x] in BREAKABLE]
