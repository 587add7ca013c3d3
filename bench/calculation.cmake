# A calculated measurement over two sensors: each poll's rows computed on the run's thread against the
# poll's appends alone, and ten million rows recomputed through the thread against a plain loop of the
# row evaluation; with the 99th percentile of the polls and the longest write on the main thread.
velmarin_benchmark(bench_calculation SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalculationBenchmark.cpp
    LINKS VelmarinRepository VelmarinTestClock)
