# A wheel zoom and a drag of a box on a line graph of 3.6 x 10^7 recorded rows: each step drawn whole
# and no painting after it, against a plain reduction of the shown rows to pixel columns.
velmarin_benchmark(bench_long_run_zoom SOURCES "${CMAKE_CURRENT_LIST_DIR}/LongRunZoomBenchmark.cpp"
    ${CMAKE_CURRENT_LIST_DIR}/HeapPeak.cpp LINKS VelmarinApp VelmarinTestHardware)
target_compile_definitions(bench_long_run_zoom PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
