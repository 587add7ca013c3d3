# Four sensors at 10 kHz recorded by the repository, the masters following: the main thread's work of
# each 50 ms poll, against copying the same blocks into vectors.
velmarin_benchmark(bench_ingest SOURCES ${CMAKE_CURRENT_LIST_DIR}/IngestBenchmark.cpp
    LINKS VelmarinRepository VelmarinTestClock)
