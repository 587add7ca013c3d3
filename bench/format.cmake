# Number formatting and parsing: the formatter's cached and rebuilt text, and typed texts read back,
# against the standard conversions.
velmarin_benchmark(bench_format SOURCES "${CMAKE_CURRENT_LIST_DIR}/FormatValueBenchmark.cpp"
    LINKS VelmarinCore VelmarinBenchAllocations)
