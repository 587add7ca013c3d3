"""Reads Google Benchmark JSON on stdin; pairs every benchmark "X" with its baselines (arguments after
a "/" must match) and prints one line per pair:
- "X ratio R" with R = time(X) / time(X_Baseline);
- "X:KIND ratio R" with R = time(X) / time(X_BaselineKIND), for a benchmark with more than one
  baseline (say a copy into memory and a write into a fresh file);
- "X time_ms T" for a benchmark without a baseline that does like work: its own time in milliseconds;
- "X COUNTER V" for each counter that X reports (times in milliseconds, samples per second, counts),
  so that the absolute figures are in every run's output;
- "FIGURE time_s V" / "FIGURE time_ms V" for the figures a person feels (ABSOLUTE), under their own names.
A ratio over RATIO_LIMIT compares unlike work or shows a slow path: the run fails (exit 1) and names it.
With --figures FILE the absolute figures are also appended to FILE. With --reference FILE (lines
"LABEL ratio R" of an earlier run, "#" starting a comment) every ratio that grew by more than GROWTH_LIMIT
against its line there is named on stderr, and also appended to --grown FILE when given; growth alone
does not fail the run, whose machine may be busier than the reference's: scripts/bench measures such a
ratio again and fails when it holds. No line may vanish: a benchmark or baseline that ended with an
error, and a baseline whose benchmark (with the same arguments) is not in the run, fail the run; with
--program NAME, every ratio line of the reference's section "# NAME" must come back, or the run fails
naming the missing ones (a renamed line is renamed in the reference too)."""
import argparse
import json
import os
import sys

BASELINE = "_Baseline"
# Fields of a run that are not counters.
RUN_FIELDS = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "label",
    "error_occurred", "error_message", "aggregate_name", "aggregate_unit", "big_o", "rms",
}
TO_MILLISECONDS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
RATIO_LIMIT = 100.0
GROWTH_LIMIT = 1.5
# The figures a person feels: (benchmark, its counter or None for its own time, printed name, unit).
ABSOLUTE = [
    ("ProgramStart", "start_to_window_s", "StartupToFirstWindow", "time_s"),
    ("SampleOpen", "open_s", "SampleExperimentOpen", "time_s"),
    ("StatisticsOverlays", None, "StatisticsEventCost", "time_ms"),
]


def read_sections(path):
    """The ratio labels of the reference by the program whose "# bench_..." comment line heads them."""
    sections = {}
    if not os.path.isfile(path):
        return sections
    program = None
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            stripped = line.strip()
            if stripped.startswith("#"):
                words = stripped[1:].split()
                if len(words) == 1 and words[0].startswith("bench_"):
                    program = words[0]
                continue
            words = line.split("#", 1)[0].split()
            if program and len(words) == 3 and words[1] == "ratio":
                sections.setdefault(program, []).append(words[0])
    return sections


def read_reference(path):
    """The ratios of an earlier run by label; lines that are no ratio line are left out, and a missing
    file gives none (it is named on stderr)."""
    reference = {}
    if not os.path.isfile(path):
        print(f"bench_ratios: no reference ratios in {path}", file=sys.stderr)
        return reference
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            words = line.split("#", 1)[0].split()
            if len(words) == 3 and words[1] == "ratio":
                try:
                    reference[words[0]] = float(words[2])
                except ValueError:
                    pass
    return reference


def grown_ratios(ratios, reference, limit=GROWTH_LIMIT):
    """Lines naming each ratio that is more than limit times its reference, in the order measured."""
    grown = []
    for label, ratio in ratios:
        before = reference.get(label)
        if before is not None and before > 0 and ratio > limit * before:
            grown.append(f"{label} ratio {before:g} -> {ratio:.3f} ({ratio / before:.1f}x)")
    return grown


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--figures", help="file the absolute figures are appended to")
    parser.add_argument("--reference", help="ratio lines of an earlier run to compare with")
    parser.add_argument("--grown", help="file the ratios grown against the reference are appended to")
    parser.add_argument("--program", help="the program whose section of the reference must come back whole")
    options = parser.parse_args()
    data = json.load(sys.stdin)
    times = {}
    milliseconds = {}
    counters = {}
    lost = []
    failed = set()
    for bench in data.get("benchmarks", []):
        if bench.get("error_occurred"):
            lost.append(f"{bench.get('name', '?')} ended with an error: {bench.get('error_message', '')}")
            failed.add(bench.get("name", ""))
            continue
        if bench.get("run_type", "iteration") != "iteration":
            continue
        times[bench["name"]] = bench["real_time"]
        milliseconds[bench["name"]] = bench["real_time"] * TO_MILLISECONDS.get(bench.get("time_unit", "ns"), 1e-6)
        counters[bench["name"]] = {
            k: v for k, v in bench.items() if k not in RUN_FIELDS and isinstance(v, (int, float))
        }
    # Baselines by the benchmark they measure: (base name, arguments) -> [(kind, time)].
    baselines = {}
    for name, t in times.items():
        base, _, args = name.partition("/")
        if BASELINE in base:
            measured, _, kind = base.partition(BASELINE)
            baselines.setdefault((measured, args), []).append((kind, t))
    paired = set()
    over_limit = []
    measured = []
    for name, t in times.items():
        base, _, args = name.partition("/")
        if BASELINE in base:
            continue
        found = sorted(baselines.get((base, args), []))
        if found:
            paired.add((base, args))
        if not found:
            print(f"{name} time_ms {milliseconds[name]:.3f}")
        for kind, baseline_time in found:
            label = f"{name}:{kind}" if kind else name
            ratio = f"{t / baseline_time:.3f}" if baseline_time > 0 else "n/a"
            print(f"{label} ratio {ratio}")
            if baseline_time > 0:
                measured.append((label, t / baseline_time))
            if baseline_time > 0 and t / baseline_time > RATIO_LIMIT:
                over_limit.append(f"{label} ratio {ratio}")
        for counter, value in sorted(counters[name].items()):
            print(f"{name} {counter} {value:.6g}")
    # By the benchmark's own name: a name also carries the options it ran with ("/iterations:5").
    figures = []
    for bench, counter, figure, unit in ABSOLUTE:
        for name in times:
            if name.partition("/")[0] != bench:
                continue
            value = milliseconds[name] if counter is None else counters[name].get(counter)
            if value is not None:
                figures.append(f"{figure} {unit} {value:.3f}")
    for line in figures:
        print(line)
    if options.figures and figures:
        with open(options.figures, "a", encoding="utf-8") as out:
            out.write("".join(line + "\n" for line in figures))
    for (base, args), kinds in sorted(baselines.items()):
        # A benchmark that ended with an error is named already.
        if (base, args) not in paired and (base + (f"/{args}" if args else "")) not in failed:
            for kind, _ in kinds:
                name = f"{base}{BASELINE}{kind}" + (f"/{args}" if args else "")
                lost.append(f"{name} pairs with no benchmark {base}" + (f"/{args}" if args else ""))
    if options.reference and options.program:
        came = {label for label, _ in measured}
        for label in read_sections(options.reference).get(options.program, []):
            if label not in came:
                lost.append(f"{label} of the reference did not come back")
    grown = grown_ratios(measured, read_reference(options.reference)) if options.reference else []
    for line in grown:
        print(f"bench_ratios: grew more than {GROWTH_LIMIT:g}x against the reference: {line}", file=sys.stderr)
    if options.grown and grown:
        with open(options.grown, "a", encoding="utf-8") as out:
            out.write("".join(line + "\n" for line in grown))
    for line in over_limit:
        print(f"bench_ratios: over {RATIO_LIMIT:g}, unlike work or a slow path: {line}", file=sys.stderr)
    for line in lost:
        print(f"bench_ratios: a line is lost: {line}", file=sys.stderr)
    return 1 if over_limit or lost else 0


if __name__ == "__main__":
    sys.exit(main())
