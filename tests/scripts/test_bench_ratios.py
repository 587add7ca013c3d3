"""The benchmark ratio reader names the ratios that grew by more than 1.5 times against a reference
run, and those only; growth alone does not fail the run, a ratio over 100 does, and so does every line
that would vanish: an error, a baseline without its benchmark, a reference line that did not come back."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "bench_ratios.py"
FIXTURES = pathlib.Path(__file__).resolve().parent / "fixtures" / "bench_ratios"
sys.path.insert(0, str(SCRIPT.parent))
import bench_ratios  # noqa: E402


def run(stdin, *arguments):
    return subprocess.run([sys.executable, str(SCRIPT), *arguments], input=stdin, capture_output=True,
                          text=True, check=False)


class GrowthAgainstReference(unittest.TestCase):
    def test_reference_keeps_ratio_lines_only(self):
        reference = bench_ratios.read_reference(FIXTURES / "reference.txt")
        self.assertEqual(reference, {"Steady": 2.0, "Grown": 2.0, "Args/1000": 1.0, "Pair:Fresh": 4.0})

    def test_only_growth_past_the_limit_is_named(self):
        reference = {"A": 2.0, "B": 2.0, "C": 0.0}
        grown = bench_ratios.grown_ratios([("A", 3.0), ("B", 3.01), ("C", 5.0), ("D", 9.0)], reference)
        self.assertEqual(grown, ["B ratio 2 -> 3.010 (1.5x)"])

    def test_run_names_grown_ratios_and_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            grown_file = pathlib.Path(folder) / "grown.txt"
            result = run((FIXTURES / "run.json").read_text(), "--reference", str(FIXTURES / "reference.txt"),
                         "--grown", str(grown_file))
            self.assertEqual(result.returncode, 0, result.stderr)
            named = [line for line in result.stderr.splitlines() if "grew more than" in line]
            self.assertEqual(len(named), 2, result.stderr)
            self.assertIn("Grown ratio 2 -> 3.200 (1.6x)", named[0])
            self.assertIn("Args/1000 ratio 1 -> 1.600 (1.6x)", named[1])
            self.assertNotIn("Steady", result.stderr)
            self.assertNotIn("Pair", result.stderr)
            self.assertNotIn("New ratio", result.stderr)
            self.assertEqual(len(grown_file.read_text().splitlines()), 2)

    def test_ratio_over_the_limit_fails(self):
        result = run('{"benchmarks": [{"name": "X", "real_time": 101.0, "time_unit": "ms"},'
                     ' {"name": "X_Baseline", "real_time": 1.0, "time_unit": "ms"}]}')
        self.assertEqual(result.returncode, 1)
        self.assertIn("over 100", result.stderr)



def bench(name, real_time=1.0, **more):
    return dict({"name": name, "real_time": real_time, "time_unit": "ms"}, **more)


class NoLineVanishes(unittest.TestCase):
    def lost(self, benchmarks, *arguments):
        import json
        result = run(json.dumps({"benchmarks": benchmarks}), *arguments)
        return result.returncode, [line for line in result.stderr.splitlines() if "a line is lost" in line]

    def test_each_way_a_line_is_lost_fails_and_names_it(self):
        cases = [
            ("an error of a benchmark", [bench("X", error_occurred=True, error_message="no device"),
                                         bench("X_Baseline")], "X ended with an error: no device"),
            ("an error of a baseline", [bench("X"), bench("X_Baseline", error_occurred=True,
                                                          error_message="skipped")],
             "X_Baseline ended with an error: skipped"),
            ("a baseline of other arguments", [bench("X/10"), bench("X_Baseline/20")],
             "X_Baseline/20 pairs with no benchmark X/20"),
            ("a second baseline of no benchmark", [bench("X"), bench("Y_BaselineFresh")],
             "Y_BaselineFresh pairs with no benchmark Y"),
        ]
        for what, benchmarks, named in cases:
            with self.subTest(what):
                code, lost = self.lost(benchmarks)
                self.assertEqual(code, 1)
                self.assertEqual(len(lost), 1, lost)
                self.assertIn(named, lost[0])

    def test_a_reference_line_that_did_not_come_back_fails_for_its_program_only(self):
        benchmarks = [bench("Steady", 2.0), bench("Steady_Baseline"), bench("Other", 3.0), bench("Other_Baseline")]
        sections = str(FIXTURES / "sections.txt")
        code, lost = self.lost(benchmarks, "--reference", sections, "--program", "bench_one")
        self.assertEqual(code, 1)
        self.assertEqual(len(lost), 1, lost)
        self.assertIn("Renamed of the reference did not come back", lost[0])
        code, lost = self.lost(benchmarks, "--reference", sections, "--program", "bench_two")
        self.assertEqual((code, lost), (0, []))
        self.assertEqual(bench_ratios.read_sections(FIXTURES / "sections.txt"),
                         {"bench_one": ["Steady", "Renamed"], "bench_two": ["Other"]})

    def test_a_whole_paired_run_loses_nothing(self):
        code, lost = self.lost([bench("X/5"), bench("X_Baseline/5"), bench("X_BaselineFresh/5")])
        self.assertEqual((code, lost), (0, []))


if __name__ == "__main__":
    unittest.main()
