# A box made by Select on a line graph of a recorded 440 Hz tone at 20 kHz of 10^7 and 3.6 x 10^7 rows,
# its statistics and linear fit shown, against a plain pass over the boxed rows.
velmarin_benchmark(bench_selection_long_run SOURCES
    "${CMAKE_CURRENT_LIST_DIR}/SelectionLongRunBenchmark.cpp" LINKS VelmarinApp VelmarinTestHardware)
target_compile_definitions(bench_selection_long_run PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
