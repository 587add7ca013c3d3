# 20 Hz appends for 60 s of the test clock to the run of a histogram on which a coordinates tool and its
# delta point stand on two bins, against the same appends with no tool.
velmarin_benchmark(bench_delta_tool_histogram SOURCES "${CMAKE_CURRENT_LIST_DIR}/DeltaToolHistogramBenchmark.cpp"
    LINKS VelmarinDisplays VelmarinGui VelmarinRepository)
