velmarin_benchmark(bench_dataset SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataSetBenchmark.cpp LINKS VelmarinData)
