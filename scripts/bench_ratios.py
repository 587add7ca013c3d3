"""Reads Google Benchmark JSON on stdin; pairs every benchmark "X" with its baseline "X_Baseline"
(arguments after a "/" must match) and prints "X ratio R" with R = time(X) / time(X_Baseline)."""
import json
import sys

def main():
    data = json.load(sys.stdin)
    times = {}
    for bench in data.get("benchmarks", []):
        if bench.get("run_type", "iteration") != "iteration":
            continue
        times[bench["name"]] = bench["real_time"]
    for name, t in times.items():
        base, _, args = name.partition("/")
        if base.endswith("_Baseline"):
            continue
        baseline = base + "_Baseline" + ("/" + args if args else "")
        if baseline in times and times[baseline] > 0:
            print(f"{name} ratio {t / times[baseline]:.3f}")
        else:
            print(f"{name} ratio n/a (no baseline {baseline})")

if __name__ == "__main__":
    main()
