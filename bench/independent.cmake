# The time column of two sources of interleaved times, merged in blocks into the master time
# measurement's data set, against std::merge with duplicate removal of the same times in memory.
velmarin_benchmark(bench_independent SOURCES ${CMAKE_CURRENT_LIST_DIR}/IndependentFillBenchmark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HeapPeak.cpp LINKS VelmarinRepository)
