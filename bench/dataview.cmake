# The experiment data view's six pages built over 20 sensors of 3 measurements with 100 runs each,
# against one plain tree filled with the same rows and icons.
velmarin_benchmark(bench_dataview SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataViewBenchmark.cpp LINKS VelmarinApp)
