"""The smoke run against fake benchmark programs: what passes, and every way it must fail loudly."""

import contextlib
import io
import json
import os
import stat
import sys
import tempfile
import unittest

import smoke

# Passes only when run the smoke way; "benchmark_min_time" in its text marks it as a Google
# Benchmark program, as the flag's name does in a real one.
GOOGLE_BENCHMARK = """#!{python}
# benchmark_min_time
import json, os, sys
if os.environ.get("VELLOMAR_BENCH_SMOKE") != "1" or "--benchmark_min_time=0.01" not in sys.argv:
    sys.exit("not a smoke run")
out = [a.split("=", 1)[1] for a in sys.argv if a.startswith("--benchmark_out=")][0]
with open(out, "w") as f:
    json.dump({{"benchmarks": json.loads({entries!r})}}, f)
"""

# A plain program: takes no benchmark flags, only the variable.
PLAIN = """#!{python}
import os, sys
if os.environ.get("VELLOMAR_BENCH_SMOKE") != "1" or len(sys.argv) > 1:
    sys.exit("not a smoke run")
print("{{}}")
"""

CRASH = """#!{python}
import os, signal
os.kill(os.getpid(), signal.SIGABRT)
"""

HANG = """#!{python}
import time
time.sleep(30)
"""

GOOD_ENTRIES = [{"name": "BM_Frame", "real_time": 1.0}]
ERROR_ENTRIES = [{"name": "BM_Frame", "real_time": 1.0},
                 {"name": "BM_Save", "error_occurred": True, "error_message": "the save was refused"}]


def make_build(root, programs, entries_of):
    bench = os.path.join(root, "bench")
    os.makedirs(os.path.join(bench, "CMakeFiles"))
    for name, text in programs.items():
        path = os.path.join(bench, name)
        with open(path, "w") as f:
            f.write(text.format(python=sys.executable, entries=json.dumps(entries_of.get(name, GOOD_ENTRIES))))
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    with open(os.path.join(bench, "cmake_install.cmake"), "w") as f:
        f.write("# not a program\n")
    return root


def run_smoke(programs, *extra, entries_of=None, figures=None):
    """`entries_of` gives a Google Benchmark stand-in, by name, other results than good ones;
    `figures` the figures files (area: content) to check against the build, none by default."""
    with tempfile.TemporaryDirectory() as root:
        make_build(root, programs, entries_of or {})
        figures_dir = os.path.join(root, "figures")
        os.makedirs(figures_dir)
        for area, content in (figures or {}).items():
            with open(os.path.join(figures_dir, area + ".json"), "w") as f:
                f.write(content if isinstance(content, str) else json.dumps(content))
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            code = smoke.main([root, "--figures", figures_dir, *extra])
        return code, out.getvalue(), err.getvalue()


def figure(source):
    return {"figure": "f", "source": source, "format": "count"}


class SmokeRunTest(unittest.TestCase):
    def test_every_program_runs_the_smoke_way(self):
        code, out, err = run_smoke({"frame_bench": GOOGLE_BENCHMARK, "startup_probe": PLAIN})
        self.assertEqual(code, 0, err)
        self.assertIn("frame_bench: ok", out)
        self.assertIn("startup_probe: ok", out)
        self.assertIn("all 2 programs ran", out)

    def test_failures_fail_the_run_naming_program_and_reason(self):
        cases = [
            ("a benchmark reports an error", {"save_bench": GOOGLE_BENCHMARK}, "save_bench: benchmark errors: BM_Save: "
                                                                       "the save was refused"),
            ("a crash", {"crash_bench": CRASH}, "crash_bench: killed by signal 6"),
            ("a non-zero exit", {"plain_bench": PLAIN.replace('len(sys.argv) > 1', 'True')},
             "plain_bench: exit code 1"),
            ("a hang", {"hang_bench": HANG}, "hang_bench: did not finish within 0.5 s"),
            ("no programs at all", {}, "no benchmark programs in"),
        ]
        for name, programs, message in cases:
            with self.subTest(name):
                code, _, err = run_smoke({"frame_bench": GOOGLE_BENCHMARK, **programs} if programs else {},
                                         "--timeout", "0.5", entries_of={"save_bench": ERROR_ENTRIES})
                self.assertEqual(code, 1)
                self.assertIn(message, err)
                if programs:
                    self.assertIn(f"1 of {len(programs) + 1} programs FAILED", err)


    def test_a_plain_program_gets_the_arguments_a_figure_runs_it_with(self):
        # Refuses to run without the arguments, as an instruction counter does.
        needs_arguments = PLAIN.replace("len(sys.argv) > 1", "sys.argv[1:] != ['ours', '512', '100']")
        figures = {"instructions": {"section": "Instructions", "rows": [
            figure({"callgrind": {"program": "steps_counter", "args": ["ours", "512", "100"]}})]}}
        code, out, err = run_smoke({"steps_counter": needs_arguments}, figures=figures)
        self.assertEqual(code, 0, err)
        self.assertIn("steps_counter: ok", out)
        code, _, err = run_smoke({"steps_counter": needs_arguments})
        self.assertEqual(code, 1)
        self.assertIn("steps_counter: exit code 1", err)


class FiguresAgainstTheBuildTest(unittest.TestCase):
    PROGRAMS = {"frame_bench": GOOGLE_BENCHMARK, "startup_probe": PLAIN}
    # The full run's fixed count is 20000; the smoke run's is smaller, and the name says so.
    ENTRIES = {"frame_bench": [{"name": "BM_Frame/4096/real_time"}, {"name": "BM_Save/iterations:200"}]}

    def check(self, rows):
        return run_smoke(self.PROGRAMS, entries_of=self.ENTRIES,
                         figures={"physics": {"section": "Physics step", "rows": rows}})

    def test_figures_naming_what_the_build_has_pass(self):
        code, out, err = self.check([
            figure({"program": "frame_bench", "benchmark": "BM_Frame/4096/real_time", "counter": "frame_share"}),
            figure({"ratio": [{"program": "frame_bench", "benchmark": "BM_Save/iterations:20000", "counter": "p99_us"},
                              {"program": "startup_probe", "key": "start_s"}]}),
            figure({"callgrind": {"program": "frame_bench", "args": ["512"]}}),
        ])
        self.assertEqual(code, 0, err)
        self.assertIn("every figure names what the build has", out)

    def test_figures_naming_what_the_build_lacks_fail(self):
        cases = [
            ("a program not built", figure({"program": "gone_bench", "key": "peak_mb"}),
             "physics.json: rows[0].source: no program gone_bench"),
            ("inside a ratio", figure({"ratio": [{"program": "startup_probe", "key": "a"},
                                                 {"callgrind": {"program": "box2d_instructions"}}]}),
             "physics.json: rows[0].source.ratio[1]: no program box2d_instructions"),
            ("a tool of the repository", figure({"program": "tools/no/such.py", "key": "a"}),
             "no program tools/no/such.py"),
        ]
        for name, bad, message in cases:
            with self.subTest(name):
                code, _, err = self.check([bad])
                self.assertEqual(code, 1)
                self.assertIn(message, err)

    def test_a_benchmark_the_smoke_run_did_not_run_is_warned_about(self):
        code, _, err = self.check(
            [figure({"program": "frame_bench", "benchmark": "BM_Frame/4096", "counter": "frame_share"})])
        self.assertEqual(code, 0, err)
        self.assertIn("warning: physics.json: rows[0].source: frame_bench ran no benchmark BM_Frame/4096", err)

    def test_a_figures_file_off_the_format_fails(self):
        code, _, err = run_smoke(self.PROGRAMS, figures={"render": '{"section": "Render"}'})
        self.assertEqual(code, 1)
        self.assertIn("render.json: rows", err)


if __name__ == "__main__":
    unittest.main()
