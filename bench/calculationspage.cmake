# The calculations page built for 30 calculations of 100 and 200 runs each (construction and reset),
# against a plain tree filled with the same rows and icons.
velmarin_benchmark(bench_calculationspage SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalculationsPageBenchmark.cpp
    LINKS VelmarinApp)
