#!/usr/bin/env python3
"""Checks the level and world files: shape of the grid, known cells, drop settings, gradient,
room below the blocks, and that a ball can reach every breakable block (walls of indestructible
blocks may not seal any in). Exits non-zero naming each problem.

    python3 tools/levels/validate_levels.py [assets/config]
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from level_grid import SIZE, PLAY_ROWS, unreachable_blocks  # noqa: E402

COLOR = re.compile(r"^#[0-9a-fA-F]{6}([0-9a-fA-F]{2})?$")
LEVELS_PER_WORLD = 25
MIN_BREAKABLE = 40


def check_power_up(problems, name, field, value):
    if not isinstance(value, dict) or not isinstance(value.get("Range"), list) or len(value["Range"]) != 2:
        problems.append("%s: %s: expected {\"Range\": [x, y], \"Speed\": s}" % (name, field))
        return
    x, y = value["Range"]
    if not (0 <= x <= y <= 99):
        problems.append("%s: %s.Range: expected 0 <= x <= y <= 99" % (name, field))
    if not (isinstance(value.get("Speed"), (int, float)) and value["Speed"] > 0):
        problems.append("%s: %s.Speed: must be above 0" % (name, field))


def check_level(name, data):
    problems = []
    rows = data.get("Grid")
    if not isinstance(rows, list) or len(rows) != SIZE or any(not isinstance(r, str) or len(r) != SIZE for r in rows):
        return ["%s: Grid: expected %d rows of %d cells" % (name, SIZE, SIZE)]
    for i, row in enumerate(rows):
        bad = set(row) - set(".#XHVR")
        if bad:
            problems.append("%s: Grid[%d]: unknown cells %s" % (name, i, "".join(sorted(bad))))
    if any(c != "." for row in rows[PLAY_ROWS:] for c in row):
        problems.append("%s: Grid: the bottom %d rows must stay empty" % (name, SIZE - PLAY_ROWS))
    breakable = sum(1 for row in rows for c in row if c in "#HVR")
    if breakable < MIN_BREAKABLE:
        problems.append("%s: Grid: only %d breakable blocks" % (name, breakable))
    if not problems:
        stuck = unreachable_blocks(rows)
        if stuck:
            x, r = stuck[0]
            problems.append("%s: Grid: %d breakable blocks can never be hit, e.g. column %d of row %d"
                            % (name, len(stuck), x, r))
    for field in ("SplitPowerUpConfig", "ThrowBallUpChance"):
        check_power_up(problems, name, field, data.get(field))
    keys = data.get("Gradient")
    if not isinstance(keys, list) or not keys or any(
            not isinstance(k, dict) or not COLOR.match(str(k.get("Color", ""))) or
            not (0 <= k.get("Time", -1) <= 1) for k in keys):
        problems.append("%s: Gradient: expected colour keys {\"Time\": 0..1, \"Color\": \"#rrggbb\"}" % name)
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "config")
    problems = []
    levels_dir = os.path.join(root, "levels")
    for file in sorted(os.listdir(levels_dir)):
        if file.endswith(".json"):
            with open(os.path.join(levels_dir, file)) as f:
                problems += check_level("levels/" + file, json.load(f))
    with open(os.path.join(root, "GlobalConfig.json")) as f:
        worlds = json.load(f).get("WorldConfigs", [])
    if len(worlds) < 3:
        problems.append("GlobalConfig.json: WorldConfigs: expected at least 3 worlds")
    seen = set()
    for world in worlds:
        with open(os.path.join(root, "worlds", world + ".json")) as f:
            names = json.load(f).get("Levels", [])
        if len(names) != LEVELS_PER_WORLD:
            problems.append("worlds/%s.json: Levels: expected %d, found %d" % (world, LEVELS_PER_WORLD, len(names)))
        for n in names:
            if not os.path.exists(os.path.join(levels_dir, n + ".json")):
                problems.append("worlds/%s.json: Levels: unknown level '%s'" % (world, n))
            if n in seen:
                problems.append("worlds/%s.json: Levels: level '%s' used twice" % (world, n))
            seen.add(n)
    for p in problems:
        print(p)
    print("%d problems" % len(problems), file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
