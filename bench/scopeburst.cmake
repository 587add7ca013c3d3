# The scope renderer painting a burst of 5000 rows in one paint, against drawing the same points as one
# polyline of a prepared array.
velmarin_benchmark(bench_scope_burst SOURCES "${CMAKE_CURRENT_LIST_DIR}/ScopeBurstBenchmark.cpp"
    LINKS VelmarinGui)
