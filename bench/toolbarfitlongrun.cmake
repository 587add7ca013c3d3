# A linear fit chosen in a line graph's tool-bar list of fits over a box holding the whole of a recorded
# 440 Hz tone at 20 kHz of 10^7 and 3.6 x 10^7 rows: the time until its result is in, with the memory
# it takes, against a plain least-squares line through the same rows.
velmarin_benchmark(bench_toolbar_fit_long_run SOURCES "${CMAKE_CURRENT_LIST_DIR}/ToolBarFitLongRunBenchmark.cpp"
    LINKS VelmarinApp VelmarinTestHardware)
target_compile_definitions(bench_toolbar_fit_long_run PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
