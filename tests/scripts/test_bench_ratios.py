"""The benchmark ratio reader names the ratios that grew by more than 1.5 times against a reference
run, and those only; growth alone does not fail the run, a ratio over 100 does, and so does every line
that would vanish: an error, a baseline without its benchmark, a reference line that did not come back,
a ratio without its reference line; an aim of the reference missed is handed on to be measured again,
and the measurement loop fails the program unless a measurement again gives the line back and keeps it."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "bench_ratios.py"
MEASURE = ROOT / "scripts" / "bench_measure"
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
        sections = str(FIXTURES / "sections.txt")
        code, lost = self.lost([bench("Steady", 2.0), bench("Steady_Baseline")], "--reference", sections,
                               "--program", "bench_one")
        self.assertEqual(code, 1)
        self.assertEqual(len(lost), 1, lost)
        self.assertIn("Renamed of the reference did not come back", lost[0])
        code, lost = self.lost([bench("Other", 3.0), bench("Other_Baseline")], "--reference", sections,
                               "--program", "bench_two")
        self.assertEqual((code, lost), (0, []))
        self.assertEqual(bench_ratios.read_sections(FIXTURES / "sections.txt"),
                         {"bench_one": ["Steady", "Renamed"], "bench_two": ["Other"]})

    def test_a_whole_paired_run_loses_nothing(self):
        code, lost = self.lost([bench("X/5"), bench("X_Baseline/5"), bench("X_BaselineFresh/5")])
        self.assertEqual((code, lost), (0, []))


class AimsAreChecks(unittest.TestCase):
    """An aim of the reference is held against the counter, the time or the ratio it names: a missed
    one is named and handed on to be measured again, one that could not be measured is a lost line."""

    REFERENCE = """# bench_long
Box/10 ratio 20.0
Box/10 box_ms at_most 200
Box/10 ratio at_most 30
Box/10 time_ms at_most 50
Rate fps at_least 30
# bench_other
Other stall_ms at_most 100
"""

    def check(self, benchmarks, program="bench_long"):
        import json
        with tempfile.TemporaryDirectory() as folder:
            reference = pathlib.Path(folder) / "reference.txt"
            reference.write_text(self.REFERENCE)
            again = pathlib.Path(folder) / "again.txt"
            arguments = ["--reference", str(reference), "--grown", str(again)]
            if program:
                arguments += ["--program", program]
            result = run(json.dumps({"benchmarks": benchmarks}), *arguments)
            handed = again.read_text().splitlines() if again.exists() else []
            return result, [line.split()[0] for line in handed]

    def test_each_kind_of_aim_missed_is_handed_on_and_one_kept_is_not(self):
        kept = [bench("Box/10", 40.0, box_ms=150.0), bench("Box_Baseline/10", 2.0), bench("Rate", fps=31.0)]
        cases = [
            ("all kept", kept, []),
            ("a counter over its most", [dict(kept[0], box_ms=2000.0)] + kept[1:], ["Box/10@box_ms"]),
            ("a time over its most", [dict(kept[0], real_time=60.0)] + kept[1:], ["Box/10@time_ms"]),
            ("a ratio over its most", [kept[0], dict(kept[1], real_time=1.0)] + kept[2:],
             ["Box/10@ratio", "Box/10"]),
            ("a counter under its least", kept[:2] + [bench("Rate", fps=12.0)], ["Rate@fps"]),
        ]
        for what, benchmarks, expected in cases:
            with self.subTest(what):
                result, handed = self.check(benchmarks)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(sorted(handed), sorted(expected))
                for label in expected:
                    if "@" in label:
                        self.assertIn(f"an aim is missed: {label}", result.stderr)

    def test_an_aim_without_its_value_is_lost_for_its_program_only(self):
        result, _ = self.check([bench("Box/10", 40.0), bench("Box_Baseline/10", 2.0), bench("Rate", fps=31.0)])
        self.assertEqual(result.returncode, 1)
        self.assertIn("the aim of Box/10 box_ms has nothing to hold", result.stderr)
        self.assertNotIn("stall_ms", result.stderr)

    def test_a_measurement_again_holds_the_aims_of_what_it_ran(self):
        # scripts/bench measures a missed aim again without naming the program.
        result, handed = self.check([bench("Other", stall_ms=1000.0)], program=None)
        self.assertEqual((result.returncode, handed), (0, ["Other@stall_ms"]))


class LinesOfTheReference(unittest.TestCase):
    def run_against(self, reference_text, benchmarks):
        import json
        with tempfile.TemporaryDirectory() as folder:
            reference = pathlib.Path(folder) / "reference.txt"
            reference.write_text(reference_text)
            return run(json.dumps({"benchmarks": benchmarks}), "--reference", str(reference),
                       "--program", "bench_one")

    def test_a_ratio_without_its_reference_line_is_lost(self):
        result = self.run_against("# bench_one\nKnown ratio 2.0\n",
                                  [bench("Known", 2.0), bench("Known_Baseline"), bench("Fresh", 3.0),
                                   bench("Fresh_BaselineCopy")])
        self.assertEqual(result.returncode, 1)
        self.assertIn("Fresh:Copy has no line in the reference's section bench_one", result.stderr)
        self.assertNotIn("Known has no line", result.stderr)

    def test_a_figure_without_a_baseline_needs_an_aim_of_its_section(self):
        reference = "# bench_one\nDrag time_ms at_most 50\n# bench_two\nOpen time_ms at_most 50\n"
        result = self.run_against(reference, [bench("Drag", 20.0), bench("Open", 20.0), bench("Slide", 20.0)])
        self.assertEqual(result.returncode, 1)
        lost = [line for line in result.stderr.splitlines() if "a line is lost" in line]
        # Open's aim is another program's.
        self.assertEqual(len(lost), 2, result.stderr)
        self.assertIn("Open has neither a baseline nor an aim in the reference's section bench_one", lost[0])
        self.assertIn("Slide has neither a baseline nor an aim in the reference's section bench_one", lost[1])
        self.assertNotIn("Drag has", result.stderr)

    def test_beyond_limit_spares_the_limit_and_not_the_growth(self):
        reference = "# bench_one\nDrag ratio 200 beyond_limit\n"
        result = self.run_against(reference, [bench("Drag", 250.0), bench("Drag_Baseline")])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("over 100", result.stderr)
        result = self.run_against(reference, [bench("Drag", 400.0), bench("Drag_Baseline")])
        self.assertIn("Drag ratio 200 -> 400.000 (2.0x)", result.stderr)
        result = self.run_against("# bench_one\nDrag ratio 200\n", [bench("Drag", 250.0), bench("Drag_Baseline")])
        self.assertEqual(result.returncode, 1)
        self.assertIn("over 100", result.stderr)


# A benchmark program's stand-in: its first run prints the lines of FIRST, each run asked to measure
# again (a --benchmark_filter) does what AGAIN names for its attempt.
STAND_IN = r"""#!/usr/bin/env python3
import json, os, sys
here = os.path.dirname(os.path.abspath(__file__))
LONG = "SelectionLongRun/36235750/iterations:1/manual_time"
def bench(name, real_time=1.0, **more):
    return dict({"name": name, "real_time": real_time, "time_unit": "ms"}, **more)
def print_run(benchmarks):
    print(json.dumps({"context": {}, "benchmarks": benchmarks}))
FIRST = [bench(LONG, 900.0, box_ms=2000.0), bench("Drag", 6.0), bench("Drag_Baseline", 1.0)]
KEPT = [bench(LONG, 900.0, box_ms=150.0), bench("Drag", 2.0), bench("Drag_Baseline", 1.0)]
if not any(a.startswith("--benchmark_filter") for a in sys.argv):
    print_run(FIRST)
    sys.exit(0)
counter = os.path.join(here, "attempts")
attempt = int(open(counter).read()) if os.path.exists(counter) else 0
open(counter, "w").write(str(attempt + 1))
does = os.environ["AGAIN"].split(",")[attempt]
if does == "crash":
    sys.stdout.write('{"context": {}, "benchmarks": [')
    sys.stdout.flush()
    os.abort()
if does == "error":
    print_run([bench(LONG, 0.0, error_occurred=True, error_message="no recorded run"),
               bench("Drag", 0.0, error_occurred=True, error_message="no recorded run"), KEPT[2]])
elif does == "lost":
    print_run([KEPT[2]])
elif does == "missed":
    print_run(FIRST)
else:
    print_run(KEPT)
"""


class MeasuredAgain(unittest.TestCase):
    """scripts/bench's loop over a stand-in program whose first measurement misses an aim by ten times
    and grows a ratio three times: the program fails unless a measurement again gives the line and
    keeps it."""

    REFERENCE = """# bench_standin
Drag ratio 2.0
SelectionLongRun/36235750/iterations:1/manual_time box_ms at_most 200
"""

    def measure(self, again):
        with tempfile.TemporaryDirectory() as folder:
            program = pathlib.Path(folder) / "bench_standin"
            program.write_text(STAND_IN)
            program.chmod(0o755)
            reference = pathlib.Path(folder) / "reference.txt"
            reference.write_text(self.REFERENCE)
            return subprocess.run(["bash", str(MEASURE), str(reference), str(program)], capture_output=True,
                                  text=True, check=False, env=dict(os.environ, AGAIN=again))

    def test_a_line_held_unless_measured_again_and_kept(self):
        both = "Drag SelectionLongRun/36235750/iterations:1/manual_time@box_ms"
        cases = [
            ("both measured again with an error", "error,error", 1, both),
            ("both crashed", "crash,crash", 1, both),
            ("the lines left out of the output", "lost,lost", 1, both),
            ("missed and grown again", "missed,missed", 1, both),
            ("an error, then missed again", "error,missed", 1, both),
            ("kept again", "kept,kept", 0, None),
            ("a crash, then kept", "crash,kept", 0, None),
        ]
        for what, again, code, held in cases:
            with self.subTest(what):
                result = self.measure(again)
                self.assertEqual(result.returncode, code, result.stderr)
                if held:
                    self.assertIn(f"in three measurements: {held}", result.stderr)
                    self.assertIn("these benchmark programs failed: bench_standin", result.stderr)
                else:
                    self.assertNotIn("failed", result.stderr)
                if "crash" in again:
                    self.assertIn("bench_standin measured again (1) ended with status 134", result.stderr)


if __name__ == "__main__":
    unittest.main()
