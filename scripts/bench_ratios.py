"""Reads Google Benchmark JSON on stdin; pairs every benchmark "X" with its baselines (arguments after
a "/" must match) and prints one line per pair:
- "X ratio R" with R = time(X) / time(X_Baseline);
- "X:KIND ratio R" with R = time(X) / time(X_BaselineKIND), for a benchmark with more than one
  baseline (say a copy into memory and a write into a fresh file);
- "X COUNTER V" for each counter of X whose name ends in "_ms" (times in milliseconds that a
  benchmark reports besides its own time, say the longest of its steps)."""
import json
import sys

BASELINE = "_Baseline"


def main():
    data = json.load(sys.stdin)
    times = {}
    milliseconds = {}
    for bench in data.get("benchmarks", []):
        if bench.get("run_type", "iteration") != "iteration":
            continue
        times[bench["name"]] = bench["real_time"]
        milliseconds[bench["name"]] = {k: v for k, v in bench.items() if k.endswith("_ms")}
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
            print(f"{name} ratio n/a (no baseline {base}{BASELINE}{'/' + args if args else ''})")
        for kind, baseline_time in found:
            label = f"{name}:{kind}" if kind else name
            ratio = f"{t / baseline_time:.3f}" if baseline_time > 0 else "n/a"
            print(f"{label} ratio {ratio}")
        for counter, value in sorted(milliseconds[name].items()):
            print(f"{name} {counter} {value:.3f}")


if __name__ == "__main__":
    main()
