#!/usr/bin/env python3
"""The smoke run: every program of BUILD_DIR/bench once, with tiny counts, so that none rots.

Google Benchmark programs run with --benchmark_min_time=0.01 and VELLOMAR_BENCH_SMOKE=1, which
shrinks fixed iteration counts and warm-ups; plain programs get the variable alone. A crash, a
non-zero exit, a hang or a benchmark that reports an error fails the run. A plain program that
a figure runs with arguments (a callgrind count, say) gets the first such arguments declared. So does a figures
file of bench/figures/ that is off the format or names a program the build does not have (the
full run would print "not measured" there); a benchmark it names that the smoke run did not run
is warned about. Writes no report."""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import figures  # noqa: E402
import sources  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TIMEOUT_SECONDS = 300
# A smoke run shrinks fixed counts, and the library names a benchmark with its count.
COUNT_IN_NAME = re.compile(r"/(iterations|repeats):\d+")
# Symbols and flags only a Google Benchmark program carries, linked statically or not.
GOOGLE_BENCHMARK_MARKS = (b"benchmark10Initialize", b"benchmark_min_time")


def bench_programs(build_dir):
    folder = os.path.join(os.path.abspath(build_dir), "bench")
    if not os.path.isdir(folder):
        return []
    paths = (os.path.join(folder, name) for name in sorted(os.listdir(folder)))
    return [p for p in paths if os.path.isfile(p) and os.access(p, os.X_OK)]


def is_google_benchmark(path):
    with open(path, "rb") as f:
        data = f.read()
    return any(mark in data for mark in GOOGLE_BENCHMARK_MARKS)


def without_counts(name):
    return COUNT_IN_NAME.sub("", name)


def _benchmark_results(output_file):
    """(errors, names of the benchmarks that ran) of a Google Benchmark program's JSON output."""
    try:
        with open(output_file, encoding="utf-8") as f:
            entries = json.load(f).get("benchmarks", [])
    except (OSError, ValueError) as e:
        return [f"no readable results ({e})"], set()
    errors = [f"{e.get('name')}: {e.get('error_message', 'error')}" for e in entries if e.get("error_occurred")]
    names = {without_counts(e.get("name", "")) for e in entries}
    return errors or ([] if entries else ["it ran no benchmark"]), names


def check_figures(figures_dir, build_dir, ran):
    """(problems, doubts): a figures file off the format or a program the build lacks is a
    problem; a benchmark the smoke run did not run is a doubt only, since a smoke run may
    register fewer or smaller cases. `ran` maps each Google Benchmark program's path to the names
    of the benchmarks it ran."""
    try:
        sections = figures.load_sections(figures_dir)
    except figures.FiguresError as e:
        return [str(e)], []
    problems, doubts = [], []
    for section in sections:
        for where, source in figures.leaf_sources(section):
            at = f"{section['area']}.json: {where}"
            path = sources.program_path(REPO, build_dir, source["program"])
            if not (os.path.isfile(path) and os.access(path, os.X_OK)):
                problems.append(f"{at}: no program {source['program']}")
            elif "benchmark" in source and without_counts(source["benchmark"]) not in ran.get(path, set()):
                doubts.append(f"{at}: {source['program']} ran no benchmark {source['benchmark']} in the smoke "
                              "run; unless the smoke run leaves it out, the full run will not measure it")
    return problems, doubts


def declared_arguments(figures_dir):
    """{program name: the first arguments a figures file runs it with}, for plain programs."""
    found = {}

    def walk(node):
        if isinstance(node, dict):
            program, arguments = node.get("program"), node.get("args")
            if isinstance(program, str) and "/" not in program and isinstance(arguments, list):
                found.setdefault(program, [str(a) for a in arguments])
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    if os.path.isdir(figures_dir):
        for name in sorted(os.listdir(figures_dir)):
            if name.endswith(".json"):
                try:
                    with open(os.path.join(figures_dir, name), encoding="utf-8") as file:
                        walk(json.load(file))
                except (OSError, ValueError):
                    pass  # check_figures reports a broken file
    return found


def run_one(path, work_dir, timeout=TIMEOUT_SECONDS, arguments=()):
    """(seconds, failure or None, command shown, benchmark names) of one smoke run of `path`."""
    env = dict(os.environ, VELLOMAR_BENCH_SMOKE="1")
    command = [path]
    output_file = os.path.join(work_dir, os.path.basename(path) + ".json")
    google = is_google_benchmark(path)
    if google:
        command += ["--benchmark_min_time=0.01", f"--benchmark_out={output_file}", "--benchmark_out_format=json"]
    else:
        command += list(arguments)
    start = time.monotonic()
    try:
        done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              errors="replace", timeout=timeout, check=False)
    except subprocess.TimeoutExpired:
        return time.monotonic() - start, f"did not finish within {timeout} s", shlex.join(command), set()
    seconds = time.monotonic() - start
    if done.returncode != 0:
        how = f"killed by signal {-done.returncode}" if done.returncode < 0 else f"exit code {done.returncode}"
        tail = "\n".join(done.stderr.strip().splitlines()[-5:])
        return seconds, how + (f"\n{tail}" if tail else ""), shlex.join(command), set()
    names = set()
    if google:
        errors, names = _benchmark_results(output_file)
        if errors:
            return seconds, "benchmark errors: " + "; ".join(errors), shlex.join(command), names
    return seconds, None, shlex.join(command), names


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("--jobs", type=int, default=min(2, os.cpu_count() or 1),
                        help="programs run at once (default: 2)")
    parser.add_argument("--timeout", type=float, default=TIMEOUT_SECONDS, help="seconds one program may run")
    parser.add_argument("--figures", default=os.path.join(REPO, "bench", "figures"))
    args = parser.parse_args(argv)

    programs = bench_programs(args.build_dir)
    if not programs:
        print(f"bench smoke: FAILED: no benchmark programs in {args.build_dir}/bench", file=sys.stderr)
        return 1
    start = time.monotonic()
    failures = []
    ran = {}
    with tempfile.TemporaryDirectory(prefix="vellomar-smoke-") as work, \
            concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        arguments = declared_arguments(args.figures)
        runs = {pool.submit(run_one, p, work, args.timeout, arguments.get(os.path.basename(p), ())): p
                for p in programs}
        for future in concurrent.futures.as_completed(runs):
            seconds, failure, command, ran[runs[future]] = future.result()
            name = os.path.basename(runs[future])
            print(f"bench smoke: {name}: {'FAILED' if failure else 'ok'} in {seconds:.1f} s", flush=True)
            if failure:
                failures.append((name, command, failure))
    for name, command, failure in sorted(failures):
        print(f"bench smoke: FAILED: {name}: {failure}\n  command: VELLOMAR_BENCH_SMOKE=1 {command}",
              file=sys.stderr)
    total = time.monotonic() - start
    if failures:
        print(f"bench smoke: {len(failures)} of {len(programs)} programs FAILED ({total:.0f} s)", file=sys.stderr)
        return 1
    problems, doubts = check_figures(args.figures, args.build_dir, ran)
    for doubt in doubts:
        print(f"bench smoke: warning: {doubt}", file=sys.stderr)
    for problem in problems:
        print(f"bench smoke: FAILED: {problem}", file=sys.stderr)
    if problems:
        print(f"bench smoke: the figures name {len(problems)} thing(s) the build does not have", file=sys.stderr)
        return 1
    print(f"bench smoke: all {len(programs)} programs ran, and every figure names what the build has "
          f"({total:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
