"""The report generator against a fake build: Google Benchmark output, plain programs, callgrind
runs through a stand-in valgrind, and programs that are missing, crash or report errors."""

import json
import os
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest

import formatting
import generate
import machine

BENCH_RESULTS = {
    "context": {},
    "benchmarks": [
        {"name": "BM_Step/4096", "run_type": "iteration", "real_time": 250.0, "cpu_time": 240.0,
         "time_unit": "us", "frame_share": 0.015, "box2d_ratio": 0.0025},
        {"name": "BM_Step/1", "run_type": "iteration", "real_time": 2.0, "cpu_time": 2.0, "time_unit": "us",
         "frame_share": 0.0002},
        {"name": "BM_Broken", "run_type": "iteration", "error_occurred": True,
         "error_message": "the scene did not load", "real_time": 0, "cpu_time": 0, "time_unit": "ns"},
        {"name": "BM_Repeated", "run_type": "iteration", "real_time": 5.0, "time_unit": "ns", "x": 1.0},
        {"name": "BM_Repeated", "run_type": "iteration", "real_time": 5.0, "time_unit": "ns", "x": 9.0},
        {"name": "BM_Repeated", "run_type": "iteration", "real_time": 5.0, "time_unit": "ns", "x": 2.0},
    ],
}

# A Google Benchmark stand-in: writes the canned results where --benchmark_out says, and counts
# its runs in a file beside it.
FAKE_BENCHMARK = """#!{python}
import sys
out = [a.split("=", 1)[1] for a in sys.argv if a.startswith("--benchmark_out=")][0]
assert "--benchmark_out_format=json" in sys.argv
with open(__file__ + ".runs", "a") as f:
    f.write("run\\n")
with open(out, "w") as f:
    f.write({results!r})
"""

FAKE_PLAIN = """#!{python}
import json, os, sys
print("warming up 4096 balls")
print(json.dumps({{"start_s": 0.042, "peak_mb": 96.5, "smoke": os.environ.get("VELLOMAR_BENCH_SMOKE", ""),
                  "args": len(sys.argv) - 1}}))
"""

FAKE_CRASH = """#!{python}
import os, signal, sys
print("about to fall over", file=sys.stderr)
os.kill(os.getpid(), signal.SIGSEGV)
"""

FAKE_FAILING = """#!{python}
import sys
print("no display", file=sys.stderr)
sys.exit(3)
"""

# valgrind stand-in: writes a callgrind output file whose total depends on the program's first
# argument, so two runs with different arguments are told apart.
FAKE_VALGRIND = """#!{python}
import sys
args = sys.argv[1:]
assert "--tool=callgrind" in args and "--instr-atstart=no" in args
out = [a.split("=", 1)[1] for a in args if a.startswith("--callgrind-out-file=")][0]
program = [a for a in args if not a.startswith("--")]
count = {{"512": 26400000, "box2d": 720539464, "none": 0}}[program[1]]
with open(out, "w") as f:
    f.write("events: Ir\\nsummary: 0\\ntotals: %d\\n" % count)
"""


def gb(benchmark, counter, program="physics_bench"):
    return {"program": program, "benchmark": benchmark, "counter": counter}


def grind(arg):
    return {"callgrind": {"program": "physics_instructions", "args": [arg]}}


def row(figure, source, fmt, goal=None, extra=None):
    r = {"figure": figure, "source": source, "format": fmt, "reference": "Box2D 2.4"}
    if goal:
        r["goal"] = {"op": goal[0], "value": goal[1], "text": f"{goal[0]} {goal[1]}"}
    if extra:
        r["extra"] = extra
    return r


FIGURES = {
    "zeta": {"section": "Zeta things", "rows": [row("zeta row", gb("BM_Step/1", "frame_share"), "fraction_percent")]},
    "save": {"section": "Save", "rows": [row("save row", gb("BM_Step/1", "frame_share"), "fraction_percent")]},
    "alpha": {"section": "Alpha things", "rows": [row("alpha row", gb("BM_Step/1", "frame_share"), "fraction_percent")]},
    "physics": {
        "section": "Physics step",
        "notes": "Both engines warmed to the same step.",
        "rows": [
            row("4096 balls", gb("BM_Step/4096", "box2d_ratio"), "ratio", ("<", 1 / 300),
                extra=[{"label": "time", "source": gb("BM_Step/4096", "real_time"), "format": "ms"},
                       {"label": "gone", "source": gb("BM_Step/4096", "no_such"), "format": "count"}]),
            row("4096 balls, frame", gb("BM_Step/4096", "frame_share"), "fraction_percent", ("<", 0.01)),
            row("one ball, µs", gb("BM_Step/1", "real_time"), "us", ("<=", 2.0)),
            row("broken", gb("BM_Broken", "real_time"), "us", ("<", 1.0)),
            row("unknown benchmark", gb("BM_Nope", "real_time"), "us"),
            row("unknown counter", gb("BM_Step/1", "nope"), "count", (">", 0)),
            row("repetitions", gb("BM_Repeated", "x"), "x"),
            row("missing program", gb("BM_Step/1", "real_time", program="absent_bench"), "us", ("<", 5)),
            row("instructions", grind("512"), "instructions", ("<", 30000000)),
            row("instructions against Box2D", {"ratio": [grind("512"), grind("box2d")]}, "ratio", ("<", 0.05)),
            row("no instructions", grind("none"), "instructions"),
            row("start-up", {"program": "startup_bench", "args": ["--level", "1-1"], "key": "start_s"}, "s",
                ("<", 0.1), extra=[{"label": "smoke", "source": {"program": "startup_bench", "args": ["--level", "1-1"],
                                                                 "key": "smoke"}, "format": "count"}]),
            row("peak memory", {"program": "startup_bench", "args": ["--level", "1-1"], "key": "peak_mb"}, "MB",
                (">=", 120)),
            row("peer script", {"program": "tools/peer/run.py", "key": "args"}, "count", ("==", 0)),
            row("crash", {"program": "crash_bench", "key": "x"}, "count", ("<", 1)),
            row("failing", {"program": "failing_bench", "key": "x"}, "count"),
            row("ratio with a missing reference", {"ratio": [gb("BM_Step/1", "real_time"), gb("BM_Nope", "real_time")]},
                "x", ("<", 1)),
            row("ratio of times in two units", {"ratio": [gb("BM_Step/4096", "real_time"), gb("BM_Repeated", "real_time")]},
                "x"),
        ],
    },
}


def write_executable(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def table_rows(markdown, section):
    """The cells of each row of the table under `## section`."""
    lines = markdown.splitlines()
    start = lines.index(f"## {section}")
    rows = []
    for line in lines[start + 3:]:
        if not line.startswith("|"):
            break
        rows.append([cell.strip() for cell in line.strip("|").split(" | ")])
    return {r[0]: r for r in rows}


class FakeRepo:
    def __init__(self, root, figures=FIGURES):
        self.root = root
        self.build = os.path.join(root, "build-bench")
        self.figures = os.path.join(root, "bench", "figures")
        self.out = os.path.join(root, "docs", "performance.md")
        os.makedirs(self.figures)
        os.makedirs(self.build)
        with open(os.path.join(self.build, "CMakeCache.txt"), "w") as f:
            f.write("CMAKE_BUILD_TYPE:STRING=Release\nCMAKE_CXX_FLAGS_RELEASE:STRING=-O2 -DNDEBUG\n")
        for area, section in figures.items():
            with open(os.path.join(self.figures, area + ".json"), "w") as f:
                json.dump(section, f)
        python = sys.executable
        bench = os.path.join(self.build, "bench")
        write_executable(os.path.join(bench, "physics_bench"),
                         FAKE_BENCHMARK.format(python=python, results=json.dumps(BENCH_RESULTS)))
        write_executable(os.path.join(bench, "physics_instructions"), f"#!{python}\n")
        write_executable(os.path.join(bench, "startup_bench"), FAKE_PLAIN.format(python=python))
        write_executable(os.path.join(bench, "crash_bench"), FAKE_CRASH.format(python=python))
        write_executable(os.path.join(bench, "failing_bench"), FAKE_FAILING.format(python=python))
        write_executable(os.path.join(bench, "unnamed_bench"), f"#!{python}\n")
        write_executable(os.path.join(root, "tools", "peer", "run.py"), FAKE_PLAIN.format(python=python))
        self.valgrind = os.path.join(root, "fake-valgrind")
        write_executable(self.valgrind, FAKE_VALGRIND.format(python=python))

    def generate(self):
        code = generate.main(["--build", self.build, "--figures", self.figures, "--out", self.out,
                              "--repo", self.root, "--valgrind", self.valgrind])
        if not os.path.exists(self.out):
            return code, ""
        with open(self.out, encoding="utf-8") as f:
            return code, f.read()


class GeneratedReportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory()
        cls.repo = FakeRepo(cls.temp.name)
        os.environ["VELLOMAR_BENCH_SMOKE"] = "1"  # must not reach the measured programs
        try:
            cls.code, cls.text = cls.repo.generate()
        finally:
            del os.environ["VELLOMAR_BENCH_SMOKE"]
        cls.physics = table_rows(cls.text, "Physics step")

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def cells(self, figure):
        return dict(zip(["figure", "measured", "goal", "met", "reference", "also"], self.physics[figure]))

    def test_missed_goals_still_exit_zero_and_are_counted(self):
        self.assertEqual(self.code, 0)
        # Met: 4096 balls ratio, one ball, instructions, ratio to Box2D, start-up, peer script.
        # Missed: frame share, broken, unknown counter, missing program, peak memory, crash, missing reference.
        self.assertIn("**6 of 13 goals met.**", self.text)

    def test_sections_follow_the_fixed_order_then_the_alphabet(self):
        headings = [line for line in self.text.splitlines() if line.startswith("## ")]
        self.assertEqual(headings, ["## Physics step", "## Save", "## Alpha things", "## Zeta things",
                                    "## How to reproduce"])
        self.assertIn("Both engines warmed to the same step.", self.text)

    def test_benchmark_counters_formats_and_goals(self):
        cases = [
            # figure, measured, goal text, met?
            ("4096 balls", "1/400", f"< {1 / 300}", "met"),
            ("4096 balls, frame", "1.50 %", "< 0.01", "missed"),
            ("one ball, µs", "2.00 µs", "<= 2.0", "met"),
            ("repetitions", "2.00×", "—", "—"),
            ("instructions", "26,400,000", "< 30000000", "met"),
            ("instructions against Box2D", "1/27.3", "< 0.05", "met"),
            ("start-up", "0.0420 s", "< 0.1", "met"),
            ("peak memory", "96.5 MB", ">= 120", "missed"),
            ("ratio of times in two units", "50,000×", "—", "—"),
        ]
        for figure, measured, goal, met in cases:
            with self.subTest(figure=figure):
                cells = self.cells(figure)
                self.assertEqual((cells["measured"], cells["goal"], cells["met"]), (measured, goal, met))
                self.assertEqual(cells["reference"], "Box2D 2.4")

    def test_extras_convert_times_and_name_what_is_missing(self):
        self.assertEqual(self.cells("4096 balls")["also"],
                         "time: 0.250 ms; gone: not measured (BM_Step/4096 has no counter no_such)")
        # The full run never passes the smoke switch on to what it measures.
        self.assertEqual(self.cells("start-up")["also"], "smoke: not measured (startup_bench gave no number for smoke)")

    def test_what_could_not_be_measured_says_why_and_misses(self):
        cases = [
            ("broken", "BM_Broken failed: the scene did not load"),
            ("unknown benchmark", "physics_bench has no benchmark BM_Nope"),
            ("unknown counter", "BM_Step/1 has no counter nope"),
            ("missing program", "no program build-bench/bench/absent_bench"),
            ("no instructions", "callgrind counted no instructions"),
            ("crash", "killed by SIGSEGV: about to fall over"),
            ("failing", "exit code 3: no display"),
            ("ratio with a missing reference", "reference physics_bench has no benchmark BM_Nope"),
        ]
        for figure, reason in cases:
            with self.subTest(figure=figure):
                cells = self.cells(figure)
                self.assertTrue(cells["measured"].startswith("not measured ("), cells["measured"])
                self.assertIn(reason, cells["measured"])
                self.assertIn(cells["met"], ("missed", "—"))

    def test_each_program_runs_once_and_its_command_is_listed(self):
        with open(os.path.join(self.repo.build, "bench", "physics_bench.runs")) as f:
            self.assertEqual(len(f.readlines()), 1)
        block = self.text.split("## How to reproduce")[1]
        self.assertIn("build-bench/bench/physics_bench --benchmark_out=physics_bench.json --benchmark_out_format=json",
                      block)
        self.assertIn("build-bench/bench/startup_bench --level 1-1", block)
        self.assertIn("tools/peer/run.py", block)
        self.assertEqual(block.count("startup_bench --level 1-1"), 1)
        self.assertEqual(block.count("--instr-atstart=no build-bench/bench/physics_instructions"), 3)
        self.assertIn("`unnamed_bench`", block)
        self.assertNotIn("`physics_bench`", block)

    def test_header_names_the_build(self):
        self.assertIn("| build | Release, flags `-O2 -DNDEBUG` |", self.text)
        self.assertIn("| cores |", self.text)


class FormatTest(unittest.TestCase):
    def test_formats(self):
        cases = [
            ("ratio", 1 / 406.2, "1/406"), ("ratio", 1 / 74257042, "1/74,300,000"), ("ratio", 1.0, "1.00×"),
            ("ratio", 4.0, "4.00×"), ("percent", 12.345, "12.3 %"), ("fraction_percent", 0.00054, "0.0540 %"),
            ("fraction_percent", 0.25, "25.0 %"), ("us", 9.996, "10.0 µs"), ("us", 4345.2, "4,345 µs"),
            ("ms", 0.092, "0.0920 ms"), ("s", 0.1, "0.100 s"), ("MB", 131.4, "131 MB"),
            ("count", 720539464, "720,539,464"), ("count", 3.42, "3.42"), ("instructions", 26412345.0, "26,412,345"),
            ("per_second", 512.4, "512 /s"), ("x", 0.5, "0.500×"), ("us", 0, "0 µs"),
        ]
        for fmt, value, text in cases:
            with self.subTest(fmt=fmt, value=value):
                self.assertEqual(formatting.format_value(fmt, value), text)

    def test_goal_ops_compare_the_stored_value(self):
        cases = [("<", 1.0, 0.99, True), ("<", 1.0, 1.0, False), ("<=", 1.0, 1.0, True), (">", 500, 500, False),
                 (">=", 500, 500, True), ("==", 0, 0, True), ("==", 0, 1, False)]
        for op, goal, value, met in cases:
            with self.subTest(op=op, goal=goal, value=value):
                self.assertIs(formatting.goal_met({"op": op, "value": goal}, value), met)


class RefusedInputTest(unittest.TestCase):
    def run_with(self, figures, make_build=True):
        with tempfile.TemporaryDirectory() as root:
            repo = FakeRepo(root, figures)
            if not make_build:
                os.remove(os.path.join(repo.build, "CMakeCache.txt"))
            done = subprocess.run([sys.executable, generate.__file__, "--build", repo.build, "--figures", repo.figures,
                                   "--out", repo.out, "--repo", root], stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, text=True, check=False)
            return done.returncode, done.stderr, os.path.exists(repo.out)

    def test_a_figures_file_off_the_format_stops_the_run_naming_the_field(self):
        good = row("ok", gb("BM_Step/1", "real_time"), "us")
        cases = [
            ("bad format", dict(good, format="fortnights"), "rows[0].format"),
            ("bad op", dict(good, goal={"op": "<<", "value": 1, "text": "x"}), "rows[0].goal.op"),
            ("no counter", dict(good, source={"program": "physics_bench", "benchmark": "BM_Step/1"}),
             "rows[0].source.counter"),
            ("one-sided ratio", dict(good, source={"ratio": [gb("BM_Step/1", "real_time")]}), "rows[0].source.ratio"),
            ("plain without key", dict(good, source={"program": "startup_bench"}), "rows[0].source.key"),
        ]
        for name, bad_row, field in cases:
            with self.subTest(name):
                code, stderr, wrote = self.run_with({"memory": {"section": "Memory", "rows": [bad_row]}})
                self.assertEqual(code, 2)
                self.assertIn("memory.json: " + field, stderr)
                self.assertFalse(wrote)

    def test_a_folder_that_is_no_build_stops_the_run(self):
        code, stderr, wrote = self.run_with({}, make_build=False)
        self.assertEqual(code, 2)
        self.assertIn("is not a build folder", stderr)
        self.assertFalse(wrote)

    def test_not_json_stops_the_run(self):
        with tempfile.TemporaryDirectory() as root:
            repo = FakeRepo(root, {})
            with open(os.path.join(repo.figures, "render.json"), "w") as f:
                f.write(textwrap.dedent("""{"section": "Render", "rows": [}"""))
            self.assertEqual(generate.main(["--build", repo.build, "--figures", repo.figures, "--out", repo.out,
                                            "--repo", root]), 2)


class CommitLineTest(unittest.TestCase):
    """The header's commit line: the report itself, rewritten by every run, is no change to the code."""

    def test_only_changes_besides_the_report_mark_the_commit(self):
        with tempfile.TemporaryDirectory() as repo:
            def git(*args):
                subprocess.run(["git", *args], cwd=repo, check=True, stdout=subprocess.DEVNULL)
            git("init", "-q")
            git("config", "user.email", "bench@example.invalid")
            git("config", "user.name", "bench")
            os.makedirs(os.path.join(repo, "docs"))
            report = os.path.join(repo, "docs", "performance.md")
            code = os.path.join(repo, "step.cpp")
            for path in (report, code):
                with open(path, "w") as f:
                    f.write("first\n")
            git("add", ".")
            git("commit", "-q", "-m", "first")

            def commit_line():
                return dict(machine.describe(repo, repo, report))["commit"]

            with open(report, "a") as f:
                f.write("a new run\n")
            self.assertNotIn("uncommitted", commit_line())
            with open(code, "a") as f:
                f.write("a change\n")
            self.assertIn("with uncommitted changes", commit_line())


if __name__ == "__main__":
    unittest.main()
