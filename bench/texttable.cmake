velmarin_benchmark(bench_texttable SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextTableBenchmark.cpp LINKS VelmarinCore)
