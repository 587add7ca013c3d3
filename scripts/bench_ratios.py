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
With --figures FILE the absolute figures are also appended to FILE."""
import argparse
import json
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
# The figures a person feels: (benchmark, its counter or None for its own time, printed name, unit).
ABSOLUTE = [
    ("ProgramStart", "start_to_window_s", "StartupToFirstWindow", "time_s"),
    ("SampleOpen", "open_s", "SampleExperimentOpen", "time_s"),
    ("StatisticsOverlays", None, "StatisticsEventCost", "time_ms"),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--figures", help="file the absolute figures are appended to")
    options = parser.parse_args()
    data = json.load(sys.stdin)
    times = {}
    milliseconds = {}
    counters = {}
    for bench in data.get("benchmarks", []):
        if bench.get("run_type", "iteration") != "iteration" or bench.get("error_occurred"):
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
    over_limit = []
    for name, t in times.items():
        base, _, args = name.partition("/")
        if BASELINE in base:
            continue
        found = sorted(baselines.get((base, args), []))
        if not found:
            print(f"{name} time_ms {milliseconds[name]:.3f}")
        for kind, baseline_time in found:
            label = f"{name}:{kind}" if kind else name
            ratio = f"{t / baseline_time:.3f}" if baseline_time > 0 else "n/a"
            print(f"{label} ratio {ratio}")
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
    for line in over_limit:
        print(f"bench_ratios: over {RATIO_LIMIT:g}, unlike work or a slow path: {line}", file=sys.stderr)
    return 1 if over_limit else 0


if __name__ == "__main__":
    sys.exit(main())
