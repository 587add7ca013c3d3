velmarin_benchmark(bench_datacache SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataCacheBenchmark.cpp LINKS VelmarinData)
