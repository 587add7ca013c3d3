# A logged run of a million samples harvested into a new run, against appending them to a data set.
velmarin_benchmark(bench_harvest SOURCES ${CMAKE_CURRENT_LIST_DIR}/HarvestBenchmark.cpp
    LINKS VelmarinRepository VelmarinTestClock)
