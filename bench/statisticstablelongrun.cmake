# The statistics table asked for on a line graph of a recorded 440 Hz tone at 20 kHz of 10^7 rows: the
# main thread's longest wait until the table shows the run's figures, against a plain pass over its values.
velmarin_benchmark(bench_statistics_table_long_run SOURCES
    "${CMAKE_CURRENT_LIST_DIR}/StatisticsTableLongRunBenchmark.cpp" LINKS VelmarinApp VelmarinTestHardware)
target_compile_definitions(bench_statistics_table_long_run PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
