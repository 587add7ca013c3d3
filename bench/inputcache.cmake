# A million aligned rows of a bundle input appended through its write cache and read back, and a run
# read through the input's read window, against a vector and a fresh file mapping of the same numbers.
velmarin_benchmark(bench_inputcache SOURCES ${CMAKE_CURRENT_LIST_DIR}/InputCacheBenchmark.cpp LINKS VelmarinRepository)
