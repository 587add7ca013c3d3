"""Reads Google Benchmark JSON on stdin; pairs every benchmark "X" with its baselines (arguments after
a "/" must match) and prints one line per pair:
- "X ratio R" with R = time(X) / time(X_Baseline);
- "X:KIND ratio R" with R = time(X) / time(X_BaselineKIND), for a benchmark with more than one
  baseline (say a copy into memory and a write into a fresh file);
- "X time_ms T" for a benchmark without a baseline that does like work: its own time in milliseconds;
- "X COUNTER V" for each counter that X reports (times in milliseconds, samples per second, counts),
  so that the absolute figures are in every run's output."""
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


def main():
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
        for counter, value in sorted(counters[name].items()):
            print(f"{name} {counter} {value:.6g}")


if __name__ == "__main__":
    main()
