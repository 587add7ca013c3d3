# Number formatting: the formatter's cached and rebuilt text against the standard conversion.
velmarin_benchmark(bench_format SOURCES "${CMAKE_CURRENT_LIST_DIR}/FormatValueBenchmark.cpp"
    LINKS VelmarinCore)
