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


def run_smoke(programs, *extra, entries_of=None):
    """`entries_of` gives a Google Benchmark stand-in, by name, other results than good ones."""
    with tempfile.TemporaryDirectory() as root:
        make_build(root, programs, entries_of or {})
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            code = smoke.main([root, *extra])
        return code, out.getvalue(), err.getvalue()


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


if __name__ == "__main__":
    unittest.main()
