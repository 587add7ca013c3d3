# A data area's repaint of its cached grid, against drawing the same lines alone.
velmarin_benchmark(bench_data_area SOURCES "${CMAKE_CURRENT_LIST_DIR}/DataAreaBenchmark.cpp" LINKS VelmarinGui)
