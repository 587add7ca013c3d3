# The nearest-point finder from the request to its event for 10^5 and 10^6 rows, against a plain
# linear scan of the same rows on the calling thread.
velmarin_benchmark(bench_nearest_point SOURCES "${CMAKE_CURRENT_LIST_DIR}/NearestPointBenchmark.cpp"
    LINKS VelmarinAnalysis)
