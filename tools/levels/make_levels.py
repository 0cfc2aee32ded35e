#!/usr/bin/env python3
"""Draws the game's levels and writes them as level files.

Three worlds of 25 levels: pictures and shapes, walls of indestructible blocks to play around,
explosive chains that pay off a good shot, and difficulty rising through each world (denser
grids, more walls, scarcer power-up drops, faster drops). Run from the repository root:

    python3 tools/levels/make_levels.py      # writes assets/config/levels/ and worlds/
    python3 tools/levels/validate_levels.py  # checks every level file
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from level_grid import Grid, SIZE  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "config")

# ---------------------------------------------------------------- pictures (11 wide, x4)

HEART = [
    "...........",
    ".###...###.",
    "###########",
    "####R######",
    "###########",
    ".#########.",
    "..#######..",
    "...#####...",
    "....###....",
]
SMILEY = [
    "...#####...",
    ".#########.",
    "##..###..##",
    "##..###..##",
    "###########",
    "#H#######H#",
    "##.#####.##",
    ".##.....##.",
    "...#####...",
]
HOUSE = [
    ".....#.....",
    "....###....",
    "...#####...",
    "..#######..",
    ".#########.",
    "..##...##..",
    "..##.R.##..",
    "..##...##..",
    "..#######..",
]
TREE = [
    "....###....",
    "...#####...",
    "..###R###..",
    ".#########.",
    "..#######..",
    ".####H####.",
    "###########",
    "....XXX....",
    "....XXX....",
]
MUSHROOM = [
    "...#####...",
    ".##.###.##.",
    "##########.",
    "#.#####.###",
    "###########",
    "...#####...",
    "...##.##...",
    "...##V##...",
    "...#####...",
]
FISH = [
    "...####....",
    "..######..#",
    ".##.#####.#",
    "###########",
    "#####R#####",
    ".#########.",
    "..######..#",
    "...####...#",
    "...........",
]
CAT = [
    "#.........#",
    "##.......##",
    "###########",
    "##.##H##.##",
    "###########",
    "####.#.####",
    ".####V####.",
    "..#######..",
    "...#####...",
]
BUTTERFLY = [
    "##.......##",
    "###.....###",
    "####.#.####",
    "#R##.#.##R#",
    "#####H#####",
    ".###.#.###.",
    "####.#.####",
    "###.....###",
    ".#.......#.",
]
ROCKET = [
    ".....#.....",
    "....###....",
    "...##R##...",
    "...#####...",
    "...#.#.#...",
    "...#####...",
    "..#######..",
    ".XX#####XX.",
    ".X..#V#..X.",
]
OWL = [
    "##.......##",
    ".#########.",
    "##...#...##",
    "#..R.#.R..#",
    "##...#...##",
    "####.#.####",
    "#####H#####",
    ".#########.",
    "..X.....X..",
]
CROWN = [
    "#....#....#",
    "##..###..##",
    "###.#R#.###",
    "###########",
    "#H#######H#",
    "###########",
    "XXX.XXX.XXX",
    "...........",
    "...........",
]
ANCHOR = [
    "....###....",
    "....#.#....",
    "....###....",
    ".#########.",
    ".....#.....",
    "#....#....#",
    "##...V...##",
    ".##..#..##.",
    "..#######..",
]
WHALE = [
    "........#.#",
    "..#####..#.",
    ".#######.#.",
    "##.######..",
    "#####R#####",
    "##########.",
    ".########..",
    "..##..##...",
    "...........",
]
CRAB = [
    "#.#.....#.#",
    "###.....###",
    ".#..#.#..#.",
    ".#########.",
    "###R###R###",
    ".#########.",
    "..#######..",
    ".#.#...#.#.",
    "#..#...#..#",
]
OCTOPUS = [
    "...#####...",
    "..#######..",
    ".##..#..##.",
    ".####R####.",
    ".#########.",
    "..#######..",
    ".#.#.#.#.#.",
    "#..#.#.#..#",
    "#.#..V..#.#",
]
KEY = [
    "..###......",
    ".#####.....",
    "##.R.##....",
    ".#####.....",
    "..###......",
    "...#.......",
    "...H###....",
    "...#.......",
    "...###.....",
]
UFO = [
    "....###....",
    "...#####...",
    "..##.#.##..",
    ".#########.",
    "###R###R###",
    ".#########.",
    "...X...X...",
    "..X.....X..",
    ".X.......X.",
]
INVADER = [
    "..#.....#..",
    "...#...#...",
    "..#######..",
    ".##.###.##.",
    "###########",
    "#.###R###.#",
    "#.#.....#.#",
    "...##.##...",
    "...........",
]
ASTRONAUT = [
    "...#####...",
    "..#.....#..",
    "..#.XXX.#..",
    "..#.....#..",
    ".#########.",
    "#.###R###.#",
    "#.#######.#",
    "...##.##...",
    "...##.##...",
]
GHOST = [
    "...#####...",
    ".#########.",
    "##..###..##",
    "##.X###.X##",
    "###########",
    "#####H#####",
    "###########",
    "###########",
    "#.##.#.##.#",
]
SKULL = [
    "..#######..",
    ".#########.",
    "###..#..###",
    "###.X#X.###",
    "#####R#####",
    ".####.####.",
    "..#.#.#.#..",
    "..#######..",
    "...........",
]


# ---------------------------------------------------------------- building blocks

def explosives_on(grid, ch, cells):
    for x, row in cells:
        if grid.get(x, row) != ".":
            grid.set(x, row, ch)


def band(grid, r0, r1, ch="#"):
    grid.rect(2, r0, SIZE - 3, r1, ch)


def checker(grid, r0, r1, size, ch="#", x0=2, x1=SIZE - 3):
    for row in range(r0, r1 + 1):
        for x in range(x0, x1 + 1):
            if ((x - x0) // size + (row - r0) // size) % 2 == 0:
                grid.set(x, row, ch)


def star(grid, cx, cr, outer, inner, points=5, ch="#", turn=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        pts.append((cx + r * math.cos(a), cr + r * math.sin(a)))
    grid.poly(pts, ch)


def wall_with_gaps(grid, row, gaps, thickness=1, ch="X"):
    """A horizontal wall across the grid with openings given as (x0, x1) pairs."""
    for r in range(row, row + thickness):
        for x in range(SIZE):
            if not any(a <= x <= b for a, b in gaps):
                grid.set(x, r, ch)


# ---------------------------------------------------------------- world 1: Sunrise Meadow

def w1_band():
    g = Grid()
    band(g, 6, 13)
    return g


def w1_pyramid():
    g = Grid()
    for i in range(12):
        g.rect(20 - int(i * 1.7), 4 + i * 2, 23 + int(i * 1.7), 5 + i * 2)
    return g


def w1_heart():
    g = Grid()
    g.art(HEART, 4, 0, 2)
    return g


def w1_smiley():
    g = Grid()
    g.art(SMILEY, 4, 0, 2)
    return g


def w1_diamond():
    g = Grid()
    g.poly([(22, 2), (38, 18), (22, 34), (6, 18)])
    for x in range(10, 35, 6):
        g.set(x, 18, "H") if x == 22 else None
    explosives_on(g, "H", [(22, 18)])
    return g


def w1_checker():
    g = Grid()
    checker(g, 4, 27, 4)
    explosives_on(g, "R", [(5, 5), (37, 5), (21, 21)])
    return g


def w1_flower():
    g = Grid()
    for i in range(6):
        a = i * math.pi / 3
        g.disc(22 + 9 * math.cos(a), 15 + 9 * math.sin(a), 5)
    g.disc(22, 15, 4)
    g.disc(22, 15, 1.5, ".")  # the heart: a square explosive whose blast bites the ring around it
    explosives_on(g, "R", [(22, 15)])
    g.set(22, 15, "R")
    g.rect(21, 26, 22, 35)
    g.disc(17, 30, 2.5)
    g.disc(27, 32, 2.5)
    return g


def w1_house():
    g = Grid()
    g.art(HOUSE, 4, 0, 1)
    return g


def w1_tree():
    g = Grid()
    g.art(TREE, 4, 0, 1)
    return g


def w1_mushroom():
    g = Grid()
    g.art(MUSHROOM, 4, 0, 2)
    return g


def w1_fish():
    g = Grid()
    g.art(FISH, 4, 0, 2)
    return g


def w1_star():
    g = Grid()
    star(g, 22, 17, 17, 7)
    explosives_on(g, "V", [(22, 8)])
    explosives_on(g, "H", [(22, 20)])
    return g


def w1_apple():
    g = Grid()
    g.disc(16, 19, 11)
    g.disc(28, 19, 11)
    g.rect(21, 3, 22, 8, "X")
    g.disc(27, 5, 3)
    explosives_on(g, "R", [(14, 16), (30, 22)])
    return g


def w1_cat():
    g = Grid()
    g.art(CAT, 4, 0, 2)
    return g


def w1_rainbow():
    g = Grid()
    for i, ch in enumerate("####"):
        g.ring(22, 30, 8 + i * 3.5, 10.5 + i * 3.5, ch, squash=1.0)
    g.replace("#", ".", lambda x, r: r > 30)
    explosives_on(g, "V", [(22, 10), (22, 17)])
    explosives_on(g, "H", [(9, 28), (35, 28)])
    return g


def w1_letters():
    g = Grid()
    font = {
        "H": ["#.#", "#.#", "###", "#.#", "#.#"],
        "I": ["###", ".#.", ".#.", ".#.", "###"],
        "!": [".#.", ".#.", ".#.", "...", ".#."],
    }
    x = 4
    for ch in "HI!":
        g.art(font[ch], 4, x, 6)
        x += 14
    explosives_on(g, "H", [(9, 14)])
    return g


def w1_sun():
    g = Grid()
    g.disc(22, 17, 8)
    for i in range(12):
        a = i * math.pi / 6
        g.line(round(22 + 11 * math.cos(a)), round(17 + 11 * math.sin(a)),
               round(22 + 17 * math.cos(a)), round(17 + 17 * math.sin(a)), "#", 2)
    explosives_on(g, "R", [(22, 17)])
    explosives_on(g, "H", [(18, 17), (26, 17)])
    return g


def w1_boat():
    g = Grid()
    g.poly([(4, 24), (40, 24), (34, 32), (10, 32)])
    g.rect(21, 4, 22, 23, "X")
    g.poly([(23, 5), (37, 21), (23, 21)])
    g.poly([(20, 8), (20, 21), (9, 21)])
    explosives_on(g, "H", [(10, 28), (33, 28)])
    explosives_on(g, "V", [(28, 16)])
    return g


def w1_butterfly():
    g = Grid()
    g.art(BUTTERFLY, 4, 0, 1)
    return g


def w1_castle():
    g = Grid()
    g.rect(6, 14, 37, 31)
    for x in range(6, 38, 6):
        g.rect(x, 10, x + 2, 13)
    g.rect(4, 6, 10, 31)
    g.rect(33, 6, 39, 31)
    g.rect(4, 4, 10, 5, "X")
    g.rect(33, 4, 39, 5, "X")
    g.rect(18, 24, 25, 31, ".")
    explosives_on(g, "V", [(7, 20), (36, 20)])
    explosives_on(g, "H", [(20, 18), (23, 18)])
    return g


def w1_stripes():
    g = Grid()
    for i, row in enumerate(range(4, 32, 7)):
        band(g, row, row + 3)
        gap = 6 + (i * 11) % 28
        wall_with_gaps(g, row + 5, [(0, 1), (gap, gap + 5), (42, 43)])
    explosives_on(g, "H", [(8, 5), (30, 12), (14, 19), (36, 26)])
    return g


def w1_rocket():
    g = Grid()
    g.art(ROCKET, 4, 0, 1)
    return g


def w1_ladybug():
    g = Grid()
    g.disc(22, 19, 14, squash=0.9)
    g.disc(22, 5, 5)
    g.rect(21, 6, 22, 32, "X")
    for x, r in [(14, 13), (30, 13), (12, 22), (32, 22), (16, 28), (28, 28)]:
        g.disc(x, r, 2.2, "#")
        explosives_on(g, "R", [(x, r)])
    g.replace("X", ".", lambda x, r: r < 9)
    return g


def w1_owl():
    g = Grid()
    g.art(OWL, 4, 0, 1)
    return g


def w1_crown():
    g = Grid()
    g.art(CROWN, 4, 0, 4)
    checker(g, 30, 33, 2, "#", 6, 37)
    return g


WORLD1 = [w1_band, w1_pyramid, w1_heart, w1_smiley, w1_diamond, w1_checker, w1_flower, w1_house,
          w1_tree, w1_mushroom, w1_fish, w1_star, w1_apple, w1_cat, w1_rainbow, w1_letters, w1_sun,
          w1_boat, w1_butterfly, w1_castle, w1_stripes, w1_rocket, w1_ladybug, w1_owl, w1_crown]


# ---------------------------------------------------------------- world 2: Harbor Works

def w2_brickwall():
    g = Grid()
    for i, row in enumerate(range(3, 33, 3)):
        offset = 0 if i % 2 == 0 else 3
        for x in range(offset, SIZE, 6):
            g.rect(x, row, x + 4, row + 1)
    g.replace("#", "X", lambda x, r: r == 21 and x % 12 < 5)
    explosives_on(g, "H", [(20, 9), (26, 27)])
    return g


def w2_anchor():
    g = Grid()
    g.art(ANCHOR, 4, 0, 1)
    band(g, 0, 0, "#")
    return g


def w2_lighthouse():
    g = Grid()
    g.poly([(17, 8), (27, 8), (31, 34), (13, 34)])
    g.rect(16, 3, 28, 7, "X")
    g.rect(19, 4, 25, 7, "R")
    g.replace("R", "#", lambda x, r: x != 22 or r == 7)
    for row in (14, 21, 28):
        g.replace("#", "X", lambda x, r, row=row: r == row and (x < 16 or x > 28))
        g.rect(14, row, 30, row, "#")
    g.ring(22, 5, 9, 11, "#", squash=0.5)
    explosives_on(g, "H", [(22, 17), (22, 24), (22, 31)])
    return g


def w2_gears():
    g = Grid()
    for cx, cr, r in [(13, 12, 9), (31, 23, 9), (12, 30, 5)]:
        g.ring(cx, cr, r * 0.5, r, "#")
        for i in range(8):
            a = i * math.pi / 4
            g.disc(cx + (r + 1.5) * math.cos(a), cr + (r + 1.5) * math.sin(a), 1.6)
        g.disc(cx, cr, r * 0.3, "X")
        explosives_on(g, "R", [(round(cx + r * 0.75), cr)])
    return g


def w2_shield():
    g = Grid()
    g.poly([(6, 3), (38, 3), (38, 18), (22, 35), (6, 18)])
    g.poly([(9, 6), (35, 6), (35, 17), (22, 31), (9, 17)], "X")
    g.poly([(11, 8), (33, 8), (33, 16), (22, 28), (11, 16)], "#")
    g.rect(20, 24, 24, 34, "#")
    explosives_on(g, "V", [(22, 12)])
    explosives_on(g, "H", [(16, 12), (28, 12)])
    return g


def w2_zigzag():
    g = Grid()
    for i in range(4):
        row = 5 + i * 8
        band(g, row, row + 3)
        left = i % 2 == 0
        g.line(0 if left else 10, row + 5, 33 if left else 43, row + 5, "X", 2)
    explosives_on(g, "H", [(38, 6), (5, 14), (38, 22), (5, 30)])
    return g


def w2_crates():
    g = Grid()
    for x0, r0, s in [(1, 24, 10), (17, 24, 10), (33, 24, 10), (8, 12, 10), (26, 12, 10), (17, 0, 10)]:
        g.rect(x0, r0, x0 + s - 1, r0 + s - 1)
        g.frame(x0, r0, x0 + s - 1, r0 + s - 1, "X")
        g.rect(x0 + 3, r0 + s - 1, x0 + s - 4, r0 + s - 1, "#")
        explosives_on(g, "R", [(x0 + s // 2, r0 + s // 2)])
    return g


def w2_whale():
    g = Grid()
    g.art(WHALE, 4, 0, 2)
    wall_with_gaps(g, 35, [(0, 3), (12, 17), (28, 33), (41, 43)])
    return g


def w2_bridge():
    g = Grid()
    band(g, 14, 17)
    for x0 in (9, 24):
        for i in range(12):
            a = math.pi * i / 11
            g.set(round(x0 + 5.5 - 5.5 * math.cos(a)), round(27 - 8 * math.sin(a)), "#")
    g.ring(22, 14, 16, 18, "#", squash=0.6)
    for x in (6, 21, 36):
        g.rect(x, 18, x + 2, 34, "X")
    explosives_on(g, "H", [(4, 15), (40, 16)])
    explosives_on(g, "V", [(15, 9), (29, 9)])
    return g


def w2_wheel():
    g = Grid()
    g.ring(22, 18, 11, 14)
    for i in range(8):
        a = i * math.pi / 4
        g.line(22, 18, round(22 + 17 * math.cos(a)), round(18 + 17 * math.sin(a)), "#", 2)
    g.disc(22, 18, 3, "X")
    explosives_on(g, "R", [(22, 5), (22, 31), (9, 18), (35, 18)])
    return g


def w2_diagonal_chain():
    g = Grid()
    checker(g, 2, 33, 3)
    for i in range(6):
        g.line(2 + i * 7, 2, 2 + i * 7 - 8, 33, "X")
    g.replace("X", ".", lambda x, r: r > 26)
    explosives_on(g, "R", [(5 + i * 6, 3 + i * 5) for i in range(6)])
    return g


def w2_crab():
    g = Grid()
    g.art(CRAB, 4, 0, 1)
    return g


def w2_bottle():
    g = Grid()
    g.rect(12, 12, 31, 34)
    g.rect(18, 4, 25, 11)
    g.frame(11, 11, 32, 35, "X")
    g.rect(18, 3, 25, 3, "X")
    g.rect(15, 35, 28, 35, ".")  # the way in is from below
    g.ring(22, 23, 4, 6, "V")
    g.replace("V", "#", lambda x, r: (x + r) % 5 != 0)
    return g


def w2_cage():
    g = Grid()
    g.rect(8, 6, 35, 29)
    g.frame(6, 4, 37, 31, "X")
    for x in range(10, 36, 6):
        g.rect(x, 9, x, 26, "X")
    g.rect(16, 31, 27, 31, ".")
    g.rect(16, 4, 27, 4, ".")
    g.rect(2, 16, 6, 19, ".")
    g.rect(37, 16, 41, 19, ".")
    explosives_on(g, "H", [(13, 10), (31, 25)])
    explosives_on(g, "V", [(19, 17), (25, 17)])
    return g


def w2_factory():
    g = Grid()
    g.rect(3, 18, 40, 33)
    for x in (6, 16, 26):
        g.rect(x, 6, x + 4, 17)
        g.rect(x, 5, x + 4, 5, "X")
        g.disc(x + 4, 3, 2.5)
    for x in range(5, 40, 7):
        g.rect(x, 22, x + 3, 25, "X")
    explosives_on(g, "V", [(8, 12), (18, 12), (28, 12)])
    explosives_on(g, "H", [(20, 30)])
    return g


def w2_octopus():
    g = Grid()
    g.art(OCTOPUS, 4, 0, 1)
    return g


def w2_compass():
    g = Grid()
    g.disc(22, 18, 13)
    star(g, 22, 18, 13, 3, points=4, ch="X")  # the needle stands until the dial around it falls
    g.replace("X", "#", lambda x, r: abs(x - 22) + abs(r - 18) > 9 or (x, r) == (22, 18))
    explosives_on(g, "R", [(22, 18)])
    explosives_on(g, "V", [(22, 7), (22, 29)])
    explosives_on(g, "H", [(11, 18), (33, 18)])
    g.ring(22, 18, 14, 16, "X")
    g.rect(19, 31, 25, 35, ".")  # the way in, at the south of the dial
    g.rect(19, 1, 25, 4, ".")
    return g


def w2_clock():
    g = Grid()
    g.disc(22, 18, 15)
    g.ring(22, 18, 15, 16.5, "X")
    for i in range(12):
        a = i * math.pi / 6
        g.disc(22 + 12 * math.cos(a), 18 + 12 * math.sin(a), 1.3, "X")
    g.line(22, 18, 22, 8, "V", 1)
    g.line(22, 18, 30, 18, "H", 1)
    g.replace("V", "#", lambda x, r: r != 9)
    g.replace("H", "#", lambda x, r: x != 29)
    g.rect(19, 32, 25, 35, ".")  # a gate at the bottom of the rim
    return g


def w2_train():
    g = Grid()
    g.rect(2, 14, 14, 28)
    g.rect(16, 18, 28, 28)
    g.rect(30, 18, 42, 28)
    g.rect(4, 6, 8, 13)
    g.rect(3, 4, 9, 5, "X")
    for x in (5, 11, 19, 25, 33, 39):
        g.disc(x, 31, 2.6, "X")
    for x0 in (16, 30):
        g.rect(x0 + 2, 20, x0 + 10, 23, "X")
        g.rect(x0 + 5, 20, x0 + 7, 23, "#")
    explosives_on(g, "H", [(8, 24), (22, 26), (36, 26)])
    explosives_on(g, "R", [(6, 8)])
    return g


def w2_key():
    g = Grid()
    g.art(KEY, 4, 0, 1)
    g.rect(26, 6, 41, 30, "#")
    g.frame(26, 6, 41, 30, "X")
    g.rect(30, 30, 37, 30, ".")
    explosives_on(g, "R", [(33, 12), (33, 22)])
    return g


def w2_windmill():
    g = Grid()
    g.poly([(18, 16), (26, 16), (29, 34), (15, 34)])
    g.rect(20, 28, 23, 34, "X")
    for i in range(4):
        a = math.pi / 4 + i * math.pi / 2
        g.line(22, 14, round(22 + 16 * math.cos(a)), round(14 + 16 * math.sin(a)), "#", 3)
    g.disc(22, 14, 2.5, "X")
    explosives_on(g, "R", [(34, 26), (10, 26), (10, 3), (34, 3)])
    return g


def w2_maze():
    g = Grid()
    band(g, 2, 33)
    for row, gaps in [(7, [(4, 9)]), (14, [(34, 39)]), (21, [(4, 9), (20, 24)]), (28, [(34, 39)])]:
        wall_with_gaps(g, row, gaps + [(0, 1), (42, 43)])
    g.rect(0, 2, 1, 33, ".")
    g.rect(42, 2, 43, 33, ".")
    explosives_on(g, "H", [(20, 4), (12, 11), (30, 18), (16, 25), (26, 31)])
    return g


def w2_submarine():
    g = Grid()
    g.disc(22, 22, 17, squash=0.45)
    g.rect(17, 10, 27, 17)
    g.rect(21, 4, 22, 9, "X")
    g.rect(21, 4, 26, 5, "X")
    for x in (12, 22, 32):
        g.disc(x, 22, 2.4, "X")
        explosives_on(g, "R", [(x + 4, 22)])
    explosives_on(g, "V", [(22, 13)])
    return g


def w2_serpent():
    g = Grid()
    for i in range(80):
        t = i / 79
        x = 3 + t * 37
        r = 17 + 11 * math.sin(t * math.pi * 3)
        g.disc(x, r, 3)
    g.disc(40, 17, 4.5)
    for i in range(0, 80, 16):
        t = i / 79
        explosives_on(g, "R", [(round(3 + t * 37), round(17 + 11 * math.sin(t * math.pi * 3)))])
    wall_with_gaps(g, 33, [(0, 2), (10, 15), (28, 33), (41, 43)], 2)
    return g


def w2_fortress():
    g = Grid()
    band(g, 4, 31)
    g.frame(5, 8, 38, 31, "X")
    g.frame(11, 14, 32, 31, "X")
    for x0 in (18, 14):
        pass
    g.rect(19, 31, 24, 31, ".")  # inner gate
    g.rect(6, 8, 10, 8, ".")     # outer gate, far from the inner one
    g.rect(33, 8, 37, 8, ".")
    g.rect(0, 4, 1, 31, ".")
    g.rect(42, 4, 43, 31, ".")
    explosives_on(g, "H", [(8, 20), (35, 20), (22, 6)])
    explosives_on(g, "R", [(21, 22)])
    explosives_on(g, "V", [(15, 25), (28, 25)])
    return g


WORLD2 = [w2_brickwall, w2_anchor, w2_lighthouse, w2_gears, w2_shield, w2_zigzag, w2_crates, w2_whale,
          w2_bridge, w2_wheel, w2_diagonal_chain, w2_crab, w2_bottle, w2_cage, w2_factory, w2_octopus,
          w2_compass, w2_clock, w2_train, w2_key, w2_windmill, w2_maze, w2_submarine, w2_serpent,
          w2_fortress]


# ---------------------------------------------------------------- world 3: Starfall Nebula

def w3_planet():
    g = Grid()
    g.disc(22, 17, 11)
    g.ring(22, 17, 15, 18, "#", squash=0.3)
    g.disc(22, 17, 4, "X")
    explosives_on(g, "H", [(7, 17), (37, 17)])
    return g


def w3_stars():
    g = Grid()
    for cx, cr, s in [(9, 8, 6), (30, 6, 5), (20, 19, 8), (37, 22, 5), (8, 28, 5), (30, 31, 4)]:
        star(g, cx, cr, s, s * 0.45)
        explosives_on(g, "R", [(cx, cr)])
    return g


def w3_ufo():
    g = Grid()
    g.art(UFO, 4, 0, 1)
    return g


def w3_invader():
    g = Grid()
    g.art(INVADER, 4, 0, 2)
    return g


def w3_comet():
    g = Grid()
    g.disc(33, 9, 6)
    for i in range(6):
        g.line(29 - i, 12 + i, 3, 30 + i // 2, "#", 2)
    g.disc(33, 9, 2.5, "X")
    explosives_on(g, "R", [(20, 21), (10, 27)])
    explosives_on(g, "H", [(33, 14)])
    return g


def w3_moon():
    g = Grid()
    g.disc(20, 17, 15)
    g.disc(28, 13, 12, ".")
    for cx, cr in [(12, 20), (17, 27), (10, 12)]:
        g.disc(cx, cr, 2, "X")
    explosives_on(g, "V", [(8, 17)])
    explosives_on(g, "R", [(20, 29)])
    return g


def w3_galaxy():
    g = Grid()
    for arm in range(2):
        for i in range(120):
            t = i / 119 * 3.2 * math.pi
            r = 1.5 + t * 1.45
            a = t + arm * math.pi
            g.disc(22 + r * math.cos(a), 17 + r * math.sin(a) * 0.8, 1.8)
    g.disc(22, 17, 3, "R")
    g.replace("R", "#", lambda x, r: (x, r) != (22, 17))
    return g


def w3_astronaut():
    g = Grid()
    g.art(ASTRONAUT, 4, 0, 1)
    return g


def w3_satellite():
    g = Grid()
    g.rect(17, 12, 26, 22)
    g.frame(17, 12, 26, 22, "X")
    g.rect(19, 22, 24, 22, "#")
    for x0 in (2, 29):
        checker(g, 14, 20, 2, "#", x0, x0 + 12)
        g.rect(x0, 17, x0 + 12, 17, "H")
        g.replace("H", "#", lambda x, r, x0=x0: x != x0 + 6)
    g.line(22, 11, 22, 4, "X")
    g.disc(22, 4, 2.5)
    explosives_on(g, "R", [(22, 17)])
    return g


def w3_constellation():
    g = Grid()
    pts = [(5, 6), (14, 10), (21, 5), (30, 12), (38, 7), (34, 22), (24, 26), (12, 24), (6, 32)]
    for (x0, r0), (x1, r1) in zip(pts, pts[1:]):
        g.line(x0, r0, x1, r1, "#", 2)
    for x, r in pts:
        g.disc(x, r, 2.4)
        explosives_on(g, "R", [(x, r)])
    return g


def w3_blackhole():
    g = Grid()
    for i, ch in enumerate("#X#X#"):
        g.ring(22, 17, 3 + i * 3, 4.5 + i * 3, ch)
    for i in range(5):  # openings in the indestructible rings, turning as they go in
        a = i * 1.3
        g.disc(22 + (6 + i * 1.5) * math.cos(a), 17 + (6 + i * 1.5) * math.sin(a), 2.2, "#")
        g.disc(22 + (12 + i * 1.0) * math.cos(a + 2), 17 + (12 + i) * math.sin(a + 2), 2.5, "#")
    explosives_on(g, "R", [(22, 17)])
    explosives_on(g, "H", [(22, 7), (22, 27)])
    return g


def w3_asteroids():
    g = Grid()
    rocks = [(7, 6, 4), (19, 4, 3), (32, 7, 5), (12, 17, 5), (27, 18, 4), (39, 20, 3), (6, 29, 3),
             (19, 29, 5), (34, 31, 4)]
    for i, (cx, cr, r) in enumerate(rocks):
        g.disc(cx, cr, r)
        g.disc(cx + 0.5, cr + 0.5, r * 0.45, "X" if i % 3 == 0 else "#")
        explosives_on(g, "R", [(cx - r + 1, cr)])
    return g


def w3_station():
    g = Grid()
    g.ring(22, 17, 12, 15)
    g.ring(22, 17, 11, 12, "X")
    g.rect(21, 2, 22, 32, "#")
    g.rect(7, 16, 36, 17, "#")
    g.disc(22, 17, 4, "X")
    for x, r in [(22, 3), (22, 31), (8, 17), (36, 17)]:
        explosives_on(g, "R", [(x, r)])
    for a in (0.8, 2.4, 3.9, 5.5):
        g.disc(22 + 11.5 * math.cos(a), 17 + 11.5 * math.sin(a), 1.6, "#")
    return g


def w3_nebula():
    g = Grid()
    for cx, cr, r in [(12, 12, 8), (24, 9, 7), (33, 15, 8), (18, 22, 8), (30, 26, 7), (9, 27, 5)]:
        g.disc(cx, cr, r)
    checker(g, 5, 32, 2, "X", 14, 29)
    g.replace("X", "#", lambda x, r: (x + r) % 8 != 0 or (r // 4) % 2 == 1 or r > 29)
    g.replace("X", ".", lambda x, r: g.get(x, r) == "X" and False)
    explosives_on(g, "H", [(12, 12), (30, 26)])
    explosives_on(g, "V", [(24, 9), (18, 22)])
    return g


def w3_robot():
    g = Grid()
    g.rect(13, 4, 30, 15)
    g.rect(16, 7, 19, 10, "X")
    g.rect(24, 7, 27, 10, "X")
    g.rect(17, 13, 26, 13, "H")
    g.replace("H", "#", lambda x, r: x != 21)
    g.rect(10, 17, 33, 31)
    g.frame(10, 17, 33, 31, "X")
    g.rect(18, 31, 25, 31, "#")
    g.rect(4, 18, 8, 28)
    g.rect(35, 18, 39, 28)
    explosives_on(g, "R", [(16, 22), (27, 22), (21, 27)])
    g.line(21, 1, 21, 3, "X")
    return g


def w3_ghost():
    g = Grid()
    g.art(GHOST, 4, 0, 1)
    return g


def w3_lightning():
    g = Grid()
    g.poly([(26, 1), (12, 19), (21, 19), (15, 35), (33, 13), (24, 13), (31, 1)])
    wall_with_gaps(g, 16, [(0, 8), (21, 24), (37, 43)], 1)
    explosives_on(g, "V", [(25, 6), (19, 28)])
    explosives_on(g, "H", [(22, 17)])
    return g


def w3_eye():
    g = Grid()
    g.poly([(2, 17), (12, 8), (22, 5), (32, 8), (42, 17), (32, 26), (22, 29), (12, 26)])
    g.ring(22, 17, 7, 9, "X")
    g.disc(22, 17, 4, "R")
    g.replace("R", "#", lambda x, r: (x, r) != (22, 17))
    for a in (1.57, 4.71):
        g.disc(22 + 8 * math.cos(a), 17 + 8 * math.sin(a), 2.2, "#")
    explosives_on(g, "H", [(8, 17), (36, 17)])
    return g


def w3_hourglass():
    g = Grid()
    g.poly([(8, 3), (36, 3), (24, 18), (36, 33), (8, 33), (20, 18)])
    g.rect(6, 1, 38, 2, "X")
    g.rect(6, 34, 38, 35, "X")
    g.rect(18, 34, 26, 35, ".")
    g.rect(0, 1, 5, 2, ".")
    explosives_on(g, "V", [(22, 6), (22, 30)])
    explosives_on(g, "R", [(22, 18)])
    return g


def w3_infinity():
    g = Grid()
    for i in range(200):
        t = i / 199 * 2 * math.pi
        d = 1 + math.sin(t) ** 2
        x = 22 + 17 * math.cos(t) / d
        r = 17 + 17 * math.sin(t) * math.cos(t) / d
        g.disc(x, r, 3)
    g.disc(12, 17, 2.5, "X")
    g.disc(32, 17, 2.5, "X")
    explosives_on(g, "R", [(22, 17), (5, 17), (39, 17)])
    return g


def w3_spiral_walls():
    g = Grid()
    band(g, 2, 33)
    for i in range(300):
        t = i / 299 * 4.2 * math.pi
        r = 2 + t * 1.15
        g.set(round(22 + r * math.cos(t)), round(17 + r * math.sin(t)), "X")
    g.replace("X", "#", lambda x, r: (x * 7 + r * 3) % 13 < 3)  # gaps in the spiral
    explosives_on(g, "R", [(22, 17)])
    explosives_on(g, "H", [(6, 6), (38, 30)])
    return g


def w3_helix():
    g = Grid()
    for i in range(34):
        r = 1 + i
        a = i * 0.42
        x1 = 22 + 14 * math.sin(a)
        x2 = 22 - 14 * math.sin(a)
        g.disc(x1, r, 1.8)
        g.disc(x2, r, 1.8)
        if i % 4 == 0:
            g.line(round(min(x1, x2)), r, round(max(x1, x2)), r, "X")
    for i in range(2, 34, 8):
        explosives_on(g, "H", [(round(22 + 14 * math.sin(i * 0.42)), 1 + i)])
    return g


def w3_vortex():
    g = Grid()
    band(g, 1, 34)
    for k in range(4):
        for i in range(60):
            t = i / 59
            a = k * math.pi / 2 + t * 2.2
            rr = 3 + t * 19
            g.set(round(22 + rr * math.cos(a)), round(17 + rr * math.sin(a) * 0.8), "X")
    g.disc(22, 17, 2.5, "R")
    g.replace("R", "#", lambda x, r: (x, r) != (22, 17))
    explosives_on(g, "V", [(8, 4), (36, 30)])
    return g


def w3_fleet():
    g = Grid()
    small = ["#.....#", ".#####.", "##.#.##", "#######", "#.#.#.#"]
    for i, (x0, r0) in enumerate([(1, 2), (12, 4), (23, 2), (34, 4), (6, 15), (18, 17), (30, 15)]):
        g.art(small, 1, x0, r0)
        g.rect(x0, r0 + 5, x0 + 6, r0 + 5, "X" if i % 2 == 0 else "#")
        explosives_on(g, "R" if i % 3 == 0 else "H", [(x0 + 3, r0 + 3)])
    wall_with_gaps(g, 27, [(0, 3), (9, 14), (20, 23), (29, 34), (40, 43)], 2)
    band(g, 30, 33)
    explosives_on(g, "V", [(8, 31), (36, 31)])
    return g


def w3_finale():
    g = Grid()
    g.art(SKULL, 4, 0, 1)
    g.rect(0, 0, 1, 37, ".")
    g.rect(42, 0, 43, 37, ".")
    g.frame(2, 0, 41, 33, "X")
    for x0 in (3, 19, 35):
        g.rect(x0, 33, x0 + 5, 33, ".")
    for r0 in (8, 24):
        g.rect(2, r0, 2, r0 + 3, ".")
        g.rect(41, r0, 41, r0 + 3, ".")
    return g


WORLD3 = [w3_planet, w3_stars, w3_ufo, w3_invader, w3_comet, w3_moon, w3_galaxy, w3_astronaut,
          w3_satellite, w3_constellation, w3_blackhole, w3_asteroids, w3_station, w3_nebula, w3_robot,
          w3_ghost, w3_lightning, w3_eye, w3_hourglass, w3_infinity, w3_spiral_walls, w3_helix, w3_vortex,
          w3_fleet, w3_finale]


# ---------------------------------------------------------------- tuning and output

WORLDS = [
    # name, designs, gradients (two per world, alternating), split and throw drop ranges
    ("World1", WORLD1, [["#ffb347", "#ff6f61", "#d94f8a"], ["#7be0ad", "#3fb8af", "#2a7fba"]]),
    ("World2", WORLD2, [["#9ad0ec", "#4f86c6", "#2e4a8b"], ["#f6d365", "#e08e45", "#a0522d"]]),
    ("World3", WORLD3, [["#c471f5", "#7b5cff", "#2d1e7a"], ["#43e97b", "#38f9d7", "#1e6fa8"]]),
]


def drop_settings(world, level):
    """Power-ups get scarcer and fall faster through a world and from world to world."""
    progress = (world * 25 + level) / 74.0
    chance = round(12 - 7 * progress)  # percent of broken blocks that drop something
    split = max(2, chance // 2)
    speed = round(3.0 + 2.5 * progress, 2)
    return ({"Range": [0, split - 1], "Speed": speed},
            {"Range": [split, chance - 1], "Speed": speed})


def level_json(rows, world, level, gradient):
    split, throw = drop_settings(world, level)
    keys = [{"Time": round(i / (len(gradient) - 1), 3), "Color": c} for i, c in enumerate(gradient)]
    return {"SplitPowerUpConfig": split, "ThrowBallUpChance": throw, "Gradient": keys, "Grid": rows}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def build_all():
    """{level name: (world index, level index, rows)} for every level."""
    levels = {}
    for w, (world, designs, gradients) in enumerate(WORLDS):
        assert len(designs) == 25, (world, len(designs))
        for n, design in enumerate(designs):
            levels["W%d_L%02d" % (w + 1, n + 1)] = (w, n, design().rows(), gradients[n % 2])
    return levels


def main():
    levels = build_all()
    folder = os.path.join(ROOT, "levels")
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.endswith(".json") and old[:-5] not in levels:
            os.remove(os.path.join(folder, old))
    for name, (w, n, rows, gradient) in levels.items():
        write(os.path.join(folder, name + ".json"), level_json(rows, w, n, gradient))
    for w, (world, _, _) in enumerate(WORLDS):
        names = ["W%d_L%02d" % (w + 1, n + 1) for n in range(25)]
        write(os.path.join(ROOT, "worlds", world + ".json"), {"Levels": names})
    print("wrote %d levels in %d worlds" % (len(levels), len(WORLDS)), file=sys.stderr)


if __name__ == "__main__":
    main()
