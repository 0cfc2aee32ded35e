"""Reading the figures files of bench/figures/: one file per area, each a section of the report.

A figures file is one JSON object:

    {"section": "Physics step", "notes": "Markdown printed under the table",
     "rows": [{"figure": "what is measured", "source": SOURCE, "format": FORMAT,
               "reference": "what it is compared with in the same run",
               "goal": {"op": "<", "value": 0.003333, "text": "under 1/300 of Box2D"},
               "extra": [{"label": "time", "source": SOURCE, "format": FORMAT}]}]}

"goal" and "extra" may be left out; a row without a goal shows "—" and is not counted.
A SOURCE is one of
    {"program": P, "benchmark": "exact Google Benchmark name", "counter": "user counter, real_time or cpu_time"}
    {"program": P, "args": [...], "key": K}       a plain program whose last line of output is a JSON object
    {"callgrind": {"program": P, "args": [...]}}  instructions counted between the program's
                                                  CALLGRIND_START_INSTRUMENTATION and _STOP_
    {"ratio": [SOURCE, SOURCE]}                   the first divided by the second
where P is a program of build/bench, or a path from the repository root when it holds a slash.
A FORMAT is one of FORMATS below; "ratio" prints as 1/N under 1. A goal compares the value as
stored, before it is formatted."""

import json
import os

FORMATS = ("ratio", "percent", "fraction_percent", "us", "ms", "s", "MB", "count", "per_second",
           "instructions", "x")
GOAL_OPS = ("<", "<=", ">", ">=", "==")
# Sections come in this order; areas not named here follow alphabetically.
AREA_ORDER = ("physics", "match", "render", "startup", "memory", "save", "simulation", "instructions",
              "peer")


class FiguresError(Exception):
    """A figures file that cannot be read as declared; the message names the file and the field."""


def area_sort_key(area):
    if area in AREA_ORDER:
        return (0, AREA_ORDER.index(area), area)
    return (1, 0, area)


def _need(condition, where, message):
    if not condition:
        raise FiguresError(f"{where}: {message}")


def _check_source(source, where):
    _need(isinstance(source, dict), where, "a source must be an object")
    if "ratio" in source:
        pair = source["ratio"]
        _need(isinstance(pair, list) and len(pair) == 2, where + ".ratio", "needs exactly two sources")
        _check_source(pair[0], where + ".ratio[0]")
        _check_source(pair[1], where + ".ratio[1]")
        return
    if "callgrind" in source:
        run = source["callgrind"]
        _need(isinstance(run, dict), where + ".callgrind", "must be an object")
        _check_program(run, where + ".callgrind")
        return
    _check_program(source, where)
    if "benchmark" in source:
        _need(isinstance(source["benchmark"], str) and source["benchmark"], where + ".benchmark",
              "must be a benchmark's name")
        _need(isinstance(source.get("counter"), str) and source["counter"], where + ".counter",
              "must name a counter, real_time or cpu_time")
    else:
        _need(isinstance(source.get("key"), str) and source["key"], where + ".key",
              "a plain program's source needs the key of its JSON line (or a benchmark and a counter)")


def _check_program(run, where):
    _need(isinstance(run.get("program"), str) and run["program"], where + ".program", "must name a program")
    args = run.get("args", [])
    _need(isinstance(args, list) and all(isinstance(a, str) for a in args), where + ".args",
          "must be a list of strings")


def _check_row(row, where):
    _need(isinstance(row, dict), where, "a row must be an object")
    _need(isinstance(row.get("figure"), str) and row["figure"], where + ".figure", "must be a text")
    _need(row.get("format") in FORMATS, where + ".format", f"must be one of {', '.join(FORMATS)}")
    _check_source(row.get("source"), where + ".source")
    _need(isinstance(row.get("reference", ""), str), where + ".reference", "must be a text")
    goal = row.get("goal")
    if goal is not None:
        _need(isinstance(goal, dict), where + ".goal", "must be an object")
        _need(goal.get("op") in GOAL_OPS, where + ".goal.op", f"must be one of {' '.join(GOAL_OPS)}")
        value = goal.get("value")
        _need(isinstance(value, (int, float)) and not isinstance(value, bool), where + ".goal.value",
              "must be a number")
        _need(isinstance(goal.get("text"), str) and goal["text"], where + ".goal.text", "must be a text")
    extras = row.get("extra", [])
    _need(isinstance(extras, list), where + ".extra", "must be a list")
    for i, extra in enumerate(extras):
        at = f"{where}.extra[{i}]"
        _need(isinstance(extra, dict), at, "must be an object")
        _need(isinstance(extra.get("label"), str) and extra["label"], at + ".label", "must be a text")
        _need(extra.get("format") in FORMATS, at + ".format", f"must be one of {', '.join(FORMATS)}")
        _check_source(extra.get("source"), at + ".source")


def leaf_sources(section):
    """(where, source) of every program a section names, ratios opened up; `source` holds
    "program", and "benchmark" for a Google Benchmark figure, or "callgrind": True."""

    def walk(source, where):
        if "ratio" in source:
            for i, part in enumerate(source["ratio"]):
                yield from walk(part, f"{where}.ratio[{i}]")
        elif "callgrind" in source:
            yield where, dict(source["callgrind"], callgrind=True)
        else:
            yield where, source

    for i, row in enumerate(section["rows"]):
        yield from walk(row["source"], f"rows[{i}].source")
        for j, extra in enumerate(row.get("extra", [])):
            yield from walk(extra["source"], f"rows[{i}].extra[{j}].source")


def load_section(path):
    """One figures file, checked; its area is the file's name without .json."""
    try:
        with open(path, encoding="utf-8") as f:
            section = json.load(f)
    except (OSError, ValueError) as e:
        raise FiguresError(f"{path}: {e}") from None
    _need(isinstance(section, dict), path, "must hold one JSON object")
    _need(isinstance(section.get("section"), str) and section["section"], path + ": section",
          "must be the section's title")
    _need(isinstance(section.get("notes", ""), str), path + ": notes", "must be a text")
    rows = section.get("rows")
    _need(isinstance(rows, list) and rows, path + ": rows", "must be a non-empty list")
    for i, row in enumerate(rows):
        _check_row(row, f"{path}: rows[{i}]")
    section["area"] = os.path.splitext(os.path.basename(path))[0]
    return section


def load_sections(folder):
    """Every figures file of a folder, in the report's order."""
    names = sorted(n for n in os.listdir(folder) if n.endswith(".json")) if os.path.isdir(folder) else []
    sections = [load_section(os.path.join(folder, n)) for n in names]
    return sorted(sections, key=lambda s: area_sort_key(s["area"]))
