# The calculations page built for 30 calculations of 10 and 20 runs each (construction alone, and
# construction and reset), against a plain tree filled with the same rows and icons.
velmarin_benchmark(bench_calculationspage SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalculationsPageBenchmark.cpp
    LINKS VelmarinApp)
target_compile_definitions(bench_calculationspage PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
