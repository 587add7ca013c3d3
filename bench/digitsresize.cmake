# A digits display balancing "-12345.678" and "m/s²" on each of 200 resize steps, against one font fit
# of the value alone per step.
velmarin_benchmark(bench_digits_resize SOURCES ${CMAKE_CURRENT_LIST_DIR}/DigitsResizeBenchmark.cpp
    LINKS VelmarinGui VelmarinTestClock)
