# A million aligned rows of a bundle input appended through its write cache and read back, and a run
# read through the input's read window, against a vector and a fresh file mapping of the same numbers
# (a value read from the aligned rows: a reference, then the record it names, from two mappings).
velmarin_benchmark(bench_inputcache SOURCES ${CMAKE_CURRENT_LIST_DIR}/InputCacheBenchmark.cpp LINKS VelmarinRepository)
