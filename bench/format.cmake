# Number formatting: the formatter's cached and rebuilt text against the standard conversion.
velmarin_benchmark(bench_format SOURCES "${CMAKE_CURRENT_LIST_DIR}/FormatValueBenchmark.cpp"
    LINKS VelmarinCore)
# Number parsing: typed texts read by the formatter's parser against the standard conversion.
velmarin_benchmark(bench_parse SOURCES "${CMAKE_CURRENT_LIST_DIR}/ParseNumberBenchmark.cpp"
    LINKS VelmarinCore)
