"""Running what a figure names and reading its number: Google Benchmark programs, plain programs
printing one JSON line, callgrind instruction counts, and ratios of two of those.

Each distinct run (program and arguments) happens once, however many figures name it."""

import json
import os
import shlex
import signal
import subprocess

TIME_UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
DEFAULT_TIMEOUT_SECONDS = 3600


class Measured:
    """A figure's number, or why there is none."""

    def __init__(self, value=None, reason=None):
        self.value = value
        self.reason = reason

    @property
    def ok(self):
        return self.value is not None

    @staticmethod
    def missing(reason):
        return Measured(reason=reason)


class _Run:
    """What one run of a program left: its output, or why it failed."""

    def __init__(self, stdout="", output_file=None, failure=None):
        self.stdout = stdout
        self.output_file = output_file
        self.failure = failure


def _failure_of(completed, stderr_text):
    if completed.returncode < 0:
        try:
            name = signal.Signals(-completed.returncode).name
        except ValueError:
            name = f"signal {-completed.returncode}"
        why = f"killed by {name}"
    else:
        why = f"exit code {completed.returncode}"
    last = [line for line in stderr_text.splitlines() if line.strip()]
    return why + (f": {last[-1].strip()}" if last else "")


class Runner:
    """Runs programs of `build_dir`/bench (or, for a name with a slash, of the repository)."""

    def __init__(self, repo, build_dir, work_dir, valgrind="valgrind", timeout=DEFAULT_TIMEOUT_SECONDS,
                 log=None):
        self.repo = os.path.abspath(repo)
        self.build_dir = os.path.abspath(build_dir)
        self.work_dir = work_dir
        self.valgrind = valgrind
        self.timeout = timeout
        self.log = log or (lambda text: None)
        self.commands = []  # (program, command line relative to the repository), in run order
        self._runs = {}

    # -- the figure's number ------------------------------------------------------------------

    def measure(self, source, unit=None):
        """The value `source` names. `unit` converts a benchmark's own times (real_time, cpu_time)
        to us, ms or s, so that they print in the unit the figure says."""
        if "ratio" in source:
            return self._ratio(source["ratio"])
        if "callgrind" in source:
            return self._callgrind(source["callgrind"])
        if "benchmark" in source:
            return self._benchmark(source, unit)
        return self._plain(source)

    def _ratio(self, pair):
        # Times are compared in one unit whatever unit each program keeps.
        top = self.measure(pair[0], unit="s")
        if not top.ok:
            return top
        bottom = self.measure(pair[1], unit="s")
        if not bottom.ok:
            return Measured.missing(f"reference {bottom.reason}")
        if bottom.value == 0:
            return Measured.missing("the reference measured 0")
        return Measured(top.value / bottom.value)

    def _benchmark(self, source, unit):
        run = self._run("benchmark", source["program"], source.get("args", []))
        if run.failure:
            return Measured.missing(run.failure)
        try:
            with open(run.output_file, encoding="utf-8") as f:
                entries = json.load(f).get("benchmarks", [])
        except (OSError, ValueError) as e:
            return Measured.missing(f"{source['program']} wrote no benchmark results ({e})")
        name, counter = source["benchmark"], source["counter"]
        matching = [e for e in entries if e.get("name") == name]
        if not matching:
            return Measured.missing(f"{source['program']} has no benchmark {name}")
        failed = [e for e in matching if e.get("error_occurred")]
        if failed:
            return Measured.missing(f"{name} failed: {failed[0].get('error_message', 'no message')}")
        values = []
        for entry in matching:
            value = entry.get(counter)
            if not isinstance(value, (int, float)) or isinstance(value, bool):
                return Measured.missing(f"{name} has no counter {counter}")
            if counter in ("real_time", "cpu_time") and unit in TIME_UNITS:
                value = value * TIME_UNITS.get(entry.get("time_unit", "ns"), 1e-9) / TIME_UNITS[unit]
            values.append(float(value))
        # Repetitions give one entry each: their median stands for them.
        values.sort()
        middle = len(values) // 2
        value = values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2
        return Measured(value)

    def _plain(self, source):
        run = self._run("plain", source["program"], source.get("args", []))
        if run.failure:
            return Measured.missing(run.failure)
        lines = [line for line in run.stdout.splitlines() if line.strip()]
        if not lines:
            return Measured.missing(f"{source['program']} printed nothing")
        try:
            numbers = json.loads(lines[-1])
        except ValueError:
            return Measured.missing(f"{source['program']}'s last line is not JSON: {lines[-1][:80]}")
        if not isinstance(numbers, dict):
            return Measured.missing(f"{source['program']}'s last line is not a JSON object")
        value = numbers.get(source["key"])
        if not isinstance(value, (int, float)) or isinstance(value, bool):
            return Measured.missing(f"{source['program']} gave no number for {source['key']}")
        return Measured(float(value))

    def _callgrind(self, source):
        run = self._run("callgrind", source["program"], source.get("args", []))
        if run.failure:
            return Measured.missing(run.failure)
        total = read_callgrind_total(run.output_file)
        if total is None:
            return Measured.missing(f"callgrind wrote no total for {source['program']}")
        if total == 0:
            return Measured.missing(f"callgrind counted no instructions: {source['program']} must bracket "
                                    "its region with CALLGRIND_START_INSTRUMENTATION/STOP_INSTRUMENTATION")
        return Measured(float(total))

    # -- running ------------------------------------------------------------------------------

    def program_path(self, program):
        return program_path(self.repo, self.build_dir, program)

    def _run(self, kind, program, args):
        key = (kind, program, tuple(args))
        if key not in self._runs:
            self._runs[key] = self._execute(kind, program, list(args), len(self._runs))
        return self._runs[key]

    def _execute(self, kind, program, args, number):
        path = self.program_path(program)
        if not (os.path.isfile(path) and os.access(path, os.X_OK)):
            return _Run(failure=f"no program {os.path.relpath(path, self.repo)}")
        output_file = os.path.join(self.work_dir, f"run{number}-{os.path.basename(program)}.out")
        command = [path] + args
        if kind == "benchmark":
            command += [f"--benchmark_out={output_file}", "--benchmark_out_format=json"]
        elif kind == "callgrind":
            # Instrumentation starts off and the program turns it on around what it measures, so the
            # total is that region's alone. (Turning collection off instead would count nothing:
            # the program's brackets switch instrumentation, not collection.)
            command = [self.valgrind, "--tool=callgrind", "--instr-atstart=no",
                       f"--callgrind-out-file={output_file}"] + command
        shown = [os.path.relpath(part, self.repo) if part.startswith(self.repo + os.sep) else part
                 for part in command]
        if kind == "benchmark":
            shown = shown[:-2] + [f"--benchmark_out={os.path.basename(program)}.json", shown[-1]]
        elif kind == "callgrind":
            shown = [part for part in shown if not part.startswith("--callgrind-out-file=")]
        self.commands.append((program, shlex.join(shown)))
        self.log(f"running {shlex.join(shown)}")
        env = dict(os.environ)
        env.pop("VELLOMAR_BENCH_SMOKE", None)  # the report measures full runs only
        try:
            completed = subprocess.run(command, cwd=self.repo, env=env, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, text=True, errors="replace",
                                       timeout=self.timeout, check=False)
        except subprocess.TimeoutExpired:
            return _Run(failure=f"{program} did not finish within {self.timeout} s")
        except OSError as e:
            return _Run(failure=f"{program} could not start: {e.strerror}")
        if completed.returncode != 0:
            return _Run(failure=_failure_of(completed, completed.stderr))
        return _Run(stdout=completed.stdout, output_file=output_file)


def program_path(repo, build_dir, program):
    """A program of `build_dir`/bench, or, named with a slash, a path from the repository root."""
    if "/" in program:
        return os.path.join(os.path.abspath(repo), program)
    return os.path.join(os.path.abspath(build_dir), "bench", program)


def read_callgrind_total(path):
    """The first event's total (instructions) of a callgrind output file, or None."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except OSError:
        return None
    for prefix in ("totals:", "summary:"):
        for line in lines:
            if line.startswith(prefix):
                fields = line[len(prefix):].split()
                if fields and fields[0].isdigit():
                    return int(fields[0])
    return None
