velmarin_benchmark(bench_stream SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataSetStreamBenchmark.cpp LINKS VelmarinData)
