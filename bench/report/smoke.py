#!/usr/bin/env python3
"""The smoke run: every program of BUILD_DIR/bench once, with tiny counts, so that none rots.

Google Benchmark programs run with --benchmark_min_time=0.01 and VELLOMAR_BENCH_SMOKE=1, which
shrinks fixed iteration counts and warm-ups; plain programs get the variable alone. A crash, a
non-zero exit, a hang or a benchmark that reports an error fails the run. Writes no report."""

import argparse
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys
import tempfile
import time

TIMEOUT_SECONDS = 300
# Symbols and flags only a Google Benchmark program carries, linked statically or not.
GOOGLE_BENCHMARK_MARKS = (b"benchmark10Initialize", b"benchmark_min_time")


def bench_programs(build_dir):
    folder = os.path.join(build_dir, "bench")
    if not os.path.isdir(folder):
        return []
    paths = (os.path.join(folder, name) for name in sorted(os.listdir(folder)))
    return [p for p in paths if os.path.isfile(p) and os.access(p, os.X_OK)]


def is_google_benchmark(path):
    with open(path, "rb") as f:
        data = f.read()
    return any(mark in data for mark in GOOGLE_BENCHMARK_MARKS)


def _benchmark_errors(output_file):
    try:
        with open(output_file, encoding="utf-8") as f:
            entries = json.load(f).get("benchmarks", [])
    except (OSError, ValueError) as e:
        return [f"no readable results ({e})"]
    errors = [f"{e.get('name')}: {e.get('error_message', 'error')}" for e in entries if e.get("error_occurred")]
    return errors or ([] if entries else ["it ran no benchmark"])


def run_one(path, work_dir, timeout=TIMEOUT_SECONDS):
    """(seconds, failure or None, command shown) of one smoke run of `path`."""
    env = dict(os.environ, VELLOMAR_BENCH_SMOKE="1")
    command = [path]
    output_file = os.path.join(work_dir, os.path.basename(path) + ".json")
    google = is_google_benchmark(path)
    if google:
        command += ["--benchmark_min_time=0.01", f"--benchmark_out={output_file}", "--benchmark_out_format=json"]
    start = time.monotonic()
    try:
        done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              errors="replace", timeout=timeout, check=False)
    except subprocess.TimeoutExpired:
        return time.monotonic() - start, f"did not finish within {timeout} s", shlex.join(command)
    seconds = time.monotonic() - start
    if done.returncode != 0:
        how = f"killed by signal {-done.returncode}" if done.returncode < 0 else f"exit code {done.returncode}"
        tail = "\n".join(done.stderr.strip().splitlines()[-5:])
        return seconds, how + (f"\n{tail}" if tail else ""), shlex.join(command)
    if google:
        errors = _benchmark_errors(output_file)
        if errors:
            return seconds, "benchmark errors: " + "; ".join(errors), shlex.join(command)
    return seconds, None, shlex.join(command)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("--jobs", type=int, default=min(2, os.cpu_count() or 1),
                        help="programs run at once (default: 2)")
    parser.add_argument("--timeout", type=float, default=TIMEOUT_SECONDS, help="seconds one program may run")
    args = parser.parse_args(argv)

    programs = bench_programs(args.build_dir)
    if not programs:
        print(f"bench smoke: FAILED: no benchmark programs in {args.build_dir}/bench", file=sys.stderr)
        return 1
    start = time.monotonic()
    failures = []
    with tempfile.TemporaryDirectory(prefix="vellomar-smoke-") as work, \
            concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        runs = {pool.submit(run_one, p, work, args.timeout): p for p in programs}
        for future in concurrent.futures.as_completed(runs):
            seconds, failure, command = future.result()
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
    print(f"bench smoke: all {len(programs)} programs ran ({total:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
