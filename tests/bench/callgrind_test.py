"""The generator's callgrind source with the real valgrind, on a program that brackets a known
region: the count must be that region's, neither the whole run's nor zero."""

import json
import os
import shutil
import tempfile
import unittest

import generate


@unittest.skipIf(shutil.which("valgrind") is None, "valgrind is not installed")
class RealCallgrindTest(unittest.TestCase):
    def test_the_count_is_the_bracketed_region_alone(self):
        probe = os.environ["VELLOMAR_CALLGRIND_PROBE"]
        with tempfile.TemporaryDirectory() as root:
            build = os.path.join(root, "build")
            os.makedirs(os.path.join(build, "bench"))
            with open(os.path.join(build, "CMakeCache.txt"), "w") as f:
                f.write("CMAKE_BUILD_TYPE:STRING=Release\n")
            shutil.copy(probe, os.path.join(build, "bench", "probe"))
            figures = os.path.join(root, "figures")
            os.makedirs(figures)
            with open(os.path.join(figures, "instructions.json"), "w") as f:
                json.dump({"section": "Instructions", "rows": [
                    {"figure": "region", "source": {"callgrind": {"program": "probe"}}, "format": "count",
                     "goal": {"op": ">", "value": 0, "text": "counted"}}]}, f)
            out = os.path.join(root, "performance.md")
            self.assertEqual(generate.main(["--build", build, "--figures", figures, "--out", out, "--repo", root]), 0)
            with open(out, encoding="utf-8") as f:
                line = next(line for line in f if line.startswith("| region |"))
        measured = int(line.split(" | ")[1].replace(",", ""))
        # 100,000 turns of a few instructions each; the whole run counts some twenty times more.
        self.assertGreater(measured, 200_000)
        self.assertLess(measured, 2_000_000)


if __name__ == "__main__":
    unittest.main()
