# Block reads of a run through a bundle input with no adapter of its own, against reading the same data
# set directly.
velmarin_benchmark(bench_inputread SOURCES ${CMAKE_CURRENT_LIST_DIR}/InputReadBenchmark.cpp LINKS VelmarinRepository)
