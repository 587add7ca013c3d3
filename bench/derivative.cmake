# One step of the derivative estimators (each algorithm, spans 5 and 13) against the same formula
# evaluated over plain arrays.
velmarin_benchmark(bench_derivative SOURCES "${CMAKE_CURRENT_LIST_DIR}/DerivativeEstimatorBenchmark.cpp"
    LINKS VelmarinAnalysisNumeric VelmarinBenchAllocations)
