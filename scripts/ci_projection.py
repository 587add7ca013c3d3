"""Projects the time of a fresh-clone CI run (.ci/run) on a machine with two processors from what this
run cost, and warns when it passes an hour (CI gives a run 90 minutes):
python3 ci_projection.py CHECK_CPU_FILE FORMAT_CPU_FILE TEST_BUILD_DIR
where the files hold CPU-seconds as scripts/cpu_seconds.py writes them, and the test build folder its
build-cpu-s, test-cpu-s and CTest's log of the run. Compiling keeps every processor busy, so it takes its
CPU-seconds over two; the tests mostly wait on timers and other threads, and the g++ check runs beside
them at the idle priority in the time they leave, so together they take the larger of their CPU-seconds
and the sum of the programs' run times, over two. Installing packages is not counted."""
import os
import re
import sys

WARN_MINUTES = 60


def projected_minutes(check, formatting, build, test_cpu, test_run):
    return (formatting + build + max(test_cpu + check, test_run)) / 2 / 60


def seconds_in(path):
    with open(path) as f:
        return float(f.read().split()[0])


def test_run_seconds(ctest_log):
    """The sum of the test programs' run times in CTest's log of its last run."""
    with open(ctest_log, errors="replace") as f:
        return sum(float(x) for x in re.findall(r'^"?Test time = +([0-9.]+) sec', f.read(), re.M))


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    check, formatting, build_dir = seconds_in(argv[1]), seconds_in(argv[2]), argv[3]
    build = seconds_in(os.path.join(build_dir, "build-cpu-s"))
    test_cpu = seconds_in(os.path.join(build_dir, "test-cpu-s"))
    test_run = test_run_seconds(os.path.join(build_dir, "Testing", "Temporary", "LastTest.log"))
    minutes = projected_minutes(check, formatting, build, test_cpu, test_run)
    print(f"ci-cpu-s check {check:.0f} format {formatting:.0f} build {build:.0f} tests {test_cpu:.0f} "
          f"(test programs ran {test_run:.0f} s)")
    print(f"ci-2-cores-projection-min {minutes:.0f}")
    if minutes > WARN_MINUTES:
        print(f"warning: a fresh-clone CI run on two processors would take about {minutes:.0f} minutes, "
              f"more than {WARN_MINUTES}")


if __name__ == "__main__":
    main(sys.argv)
