# Replay on the data timer with fifty bound data sets of a million times: a tick and a seek.
velmarin_benchmark(bench_replay SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReplayBenchmark.cpp
    LINKS VelmarinRepository VelmarinTestClock)
