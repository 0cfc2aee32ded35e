#!/usr/bin/env python3
"""Runs every figure declared in bench/figures/*.json and writes docs/performance.md.

Exits 0 whether goals are met or not (the page says which); 2 when it cannot run at all:
no build, or a figures file that does not follow the format."""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import figures  # noqa: E402
import machine  # noqa: E402
import report  # noqa: E402
import smoke  # noqa: E402
import sources  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build-bench"), help="the release build folder")
    parser.add_argument("--figures", default=os.path.join(REPO, "bench", "figures"))
    parser.add_argument("--out", default=os.path.join(REPO, "docs", "performance.md"))
    parser.add_argument("--repo", default=REPO, help="where programs named with a slash are, and run from")
    parser.add_argument("--valgrind", default="valgrind")
    parser.add_argument("--timeout", type=float, default=sources.DEFAULT_TIMEOUT_SECONDS,
                        help="seconds one program may run")
    args = parser.parse_args(argv)

    if not os.path.isfile(os.path.join(args.build, "CMakeCache.txt")):
        print(f"generate.py: {args.build} is not a build folder; run scripts/bench", file=sys.stderr)
        return 2
    try:
        sections = figures.load_sections(args.figures)
    except figures.FiguresError as e:
        print(f"generate.py: {e}", file=sys.stderr)
        return 2

    machine_lines = machine.describe(args.repo, args.build, args.out)
    with tempfile.TemporaryDirectory(prefix="vellomar-bench-") as work:
        runner = sources.Runner(args.repo, args.build, work, valgrind=args.valgrind, timeout=args.timeout,
                                log=lambda text: print(f"generate.py: {text}", flush=True))
        results = [[report.evaluate_row(row, runner) for row in section["rows"]] for section in sections]
    named = {runner.program_path(source["program"]) for section in sections
             for _, source in figures.leaf_sources(section)}
    unnamed = [p for p in smoke.bench_programs(os.path.abspath(args.build)) if p not in named]
    text, met, counted = report.render(machine_lines, sections, results, runner, unnamed)

    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"generate.py: {met} of {counted} goals met; wrote {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
