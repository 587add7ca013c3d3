# The graph's delete of all excluded data over a run of 10^7 points with 1 % excluded in 1,000 blocks,
# undone between rounds, against one pass over the run's state words finding the excluded blocks.
velmarin_benchmark(bench_delete_excluded SOURCES ${CMAKE_CURRENT_LIST_DIR}/DeleteExcludedBenchmark.cpp
    LINKS VelmarinRepository VelmarinTestClock)
