# The sensors page built for 20 sensors of 3 measurements with 100 and 200 runs each (construction and
# reset), against a plain tree filled with the same rows and icons.
velmarin_benchmark(bench_datapanel SOURCES ${CMAKE_CURRENT_LIST_DIR}/SensorsPageBenchmark.cpp LINKS VelmarinApp)
