# A million rows read one by one through a bundle input that smooths over seven rows, against the same
# reads without the smoothing.
velmarin_benchmark(bench_smoothingread SOURCES ${CMAKE_CURRENT_LIST_DIR}/SmoothingReadBenchmark.cpp LINKS VelmarinRepository)
