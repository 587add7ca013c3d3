"""Reads Google Benchmark JSON on stdin; pairs every benchmark "X" with its baselines (arguments after
a "/" must match) and prints one line per pair:
- "X ratio R" with R = time(X) / time(X_Baseline);
- "X:KIND ratio R" with R = time(X) / time(X_BaselineKIND), for a benchmark with more than one
  baseline (say a copy into memory and a write into a fresh file);
- "X time_ms T" for a benchmark without a baseline that does like work: its own time in milliseconds;
- "X COUNTER V" for each counter that X reports (times in milliseconds, samples per second, counts),
  so that the absolute figures are in every run's output;
- "FIGURE time_s V" / "FIGURE time_ms V" for the figures a person feels (ABSOLUTE), under their own names.
A ratio over RATIO_LIMIT compares unlike work or shows a slow path: the run fails (exit 1) and names it,
unless its reference line ends in "beyond_limit" (its comment there says why it costs more).
With --figures FILE the absolute figures are also appended to FILE. With --reference FILE (lines
"LABEL ratio R" of an earlier run, "#" starting a comment) every ratio that grew by more than GROWTH_LIMIT
against its line there is named on stderr, and also appended to --grown FILE when given; growth alone
does not fail the run, whose machine may be busier than the reference's: scripts/bench measures such a
ratio again and fails when it holds. No line may vanish: a benchmark or baseline that ended with an
error, and a baseline whose benchmark (with the same arguments) is not in the run, fail the run; with
--program NAME, every ratio line of the reference's section "# NAME" must come back, or the run fails
naming the missing ones (a renamed line is renamed in the reference too), every ratio line of the
program must have its line there, and every benchmark without a baseline an aim there.
Aims: reference lines "LABEL COUNTER at_most V" (or "at_least V"), where COUNTER is one of LABEL's
counters, "time_ms" (its own time) or "ratio" (its ratio line). A missed aim is named on stderr and
appended to --grown FILE as "LABEL@COUNTER ..."; like growth it does not fail the run by itself:
scripts/bench measures it again and fails when it is missed every time. An aim whose value did not
come is a lost line. With --kept FILE, every ratio measured and not grown and every aim measured and
kept is appended to FILE, named as in --grown ("LABEL", "LABEL@COUNTER"): what a measurement again
cleared. A line that errs, or does not come, is not kept."""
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


AIM_KINDS = ("at_most", "at_least")
BEYOND_LIMIT = "beyond_limit"


def reference_words(line):
    """The words of a reference line without its comment."""
    return line.split("#", 1)[0].split()


def is_ratio_line(words):
    return (len(words) == 3 or (len(words) == 4 and words[3] == BEYOND_LIMIT)) and words[1] == "ratio"


def is_aim_line(words):
    return len(words) == 4 and words[2] in AIM_KINDS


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
            words = reference_words(line)
            if program and is_ratio_line(words):
                sections.setdefault(program, []).append(words[0])
    return sections


def read_aims(path):
    """The aims of the reference: (program or None, label, counter, kind, value), in file order."""
    aims = []
    if not path or not os.path.isfile(path):
        return aims
    program = None
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            stripped = line.strip()
            if stripped.startswith("#"):
                words = stripped[1:].split()
                if len(words) == 1 and words[0].startswith("bench_"):
                    program = words[0]
                continue
            words = reference_words(line)
            if is_aim_line(words):
                try:
                    aims.append((program, words[0], words[1], words[2], float(words[3])))
                except ValueError:
                    pass
    return aims


def beyond_limit(path):
    """The ratio labels the reference exempts from RATIO_LIMIT."""
    exempt = set()
    if not path or not os.path.isfile(path):
        return exempt
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            words = reference_words(line)
            if is_ratio_line(words) and len(words) == 4:
                exempt.add(words[0])
    return exempt


def missed_aims(aims, values):
    """Lines naming each aim missed by the value measured for it; values maps (label, counter) to a
    value, and an aim without one is left to the caller."""
    missed = []
    for _, label, counter, kind, aim in aims:
        value = values.get((label, counter))
        if value is None:
            continue
        if (kind == "at_most" and value > aim) or (kind == "at_least" and value < aim):
            wanted = "at most" if kind == "at_most" else "at least"
            missed.append(f"{label}@{counter} {value:.6g} missed its aim of {wanted} {aim:g}")
    return missed


def kept_lines(measured, reference, aims, values, limit=GROWTH_LIMIT):
    """The labels of the ratios measured and not grown, and of the aims measured and met, in the names
    grown_ratios and missed_aims give them."""
    grown = {line.split()[0] for line in grown_ratios(measured, reference, limit)}
    kept = [label for label, _ in measured if label not in grown]
    missed = {line.split()[0] for line in missed_aims(aims, values)}
    for _, label, counter, _, _ in aims:
        named = f"{label}@{counter}"
        if (label, counter) in values and named not in missed:
            kept.append(named)
    return kept


def read_reference(path):
    """The ratios of an earlier run by label; lines that are no ratio line are left out, and a missing
    file gives none (it is named on stderr)."""
    reference = {}
    if not os.path.isfile(path):
        print(f"bench_ratios: no reference ratios in {path}", file=sys.stderr)
        return reference
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            words = reference_words(line)
            if is_ratio_line(words):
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
    parser.add_argument("--kept", help="file the ratios and aims measured and kept are appended to")
    options = parser.parse_args()
    try:
        data = json.load(sys.stdin)
    except json.JSONDecodeError as error:
        # A program that crashed leaves its output cut off: every line of it is lost.
        print(f"bench_ratios: a line is lost: the run's output is no whole JSON ({error})", file=sys.stderr)
        return 1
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
    unpaired = []
    over_limit = []
    measured = []
    exempt = beyond_limit(options.reference)
    # What an aim can be held against: every counter, a benchmark's own time and its ratio lines.
    values = {}
    for name, t in times.items():
        base, _, args = name.partition("/")
        if BASELINE in base:
            continue
        found = sorted(baselines.get((base, args), []))
        if found:
            paired.add((base, args))
        if not found:
            print(f"{name} time_ms {milliseconds[name]:.3f}")
            unpaired.append(name)
        for kind, baseline_time in found:
            label = f"{name}:{kind}" if kind else name
            ratio = f"{t / baseline_time:.3f}" if baseline_time > 0 else "n/a"
            print(f"{label} ratio {ratio}")
            if baseline_time > 0:
                measured.append((label, t / baseline_time))
                values[(label, "ratio")] = t / baseline_time
            if baseline_time > 0 and t / baseline_time > RATIO_LIMIT and label not in exempt:
                over_limit.append(f"{label} ratio {ratio}")
        values[(name, "time_ms")] = milliseconds[name]
        for counter, value in sorted(counters[name].items()):
            print(f"{name} {counter} {value:.6g}")
            values[(name, counter)] = value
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
        listed = set(read_sections(options.reference).get(options.program, []))
        for label, _ in measured:
            if label not in listed:
                lost.append(f"{label} has no line in the reference's section {options.program}")
    aims = [aim for aim in read_aims(options.reference)
            if options.program is None or aim[0] == options.program]
    if options.program:
        for _, label, counter, _, _ in aims:
            if (label, counter) not in values:
                lost.append(f"the aim of {label} {counter} has nothing to hold: it did not come")
        # A figure without a baseline could grow without limit: an aim of its section holds it.
        aimed = {label for _, label, _, _, _ in aims}
        for name in unpaired:
            if name not in aimed:
                lost.append(f"{name} has neither a baseline nor an aim in the reference's section {options.program}")
    reference = read_reference(options.reference) if options.reference else {}
    grown = grown_ratios(measured, reference) if options.reference else []
    for line in grown:
        print(f"bench_ratios: grew more than {GROWTH_LIMIT:g}x against the reference: {line}", file=sys.stderr)
    missed = missed_aims(aims, values)
    for line in missed:
        print(f"bench_ratios: an aim is missed: {line}", file=sys.stderr)
    # Both are measured again by scripts/bench, which fails on what holds every time.
    again = grown + missed
    if options.grown and again:
        with open(options.grown, "a", encoding="utf-8") as out:
            out.write("".join(line + "\n" for line in again))
    if options.kept:
        with open(options.kept, "a", encoding="utf-8") as out:
            out.write("".join(line + "\n" for line in kept_lines(measured, reference, aims, values)))
    for line in over_limit:
        print(f"bench_ratios: over {RATIO_LIMIT:g}, unlike work or a slow path: {line}", file=sys.stderr)
    for line in lost:
        print(f"bench_ratios: a line is lost: {line}", file=sys.stderr)
    return 1 if over_limit or lost else 0


if __name__ == "__main__":
    sys.exit(main())
