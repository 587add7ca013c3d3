# A canvas replaying a user program's lines, and histogram bins of four series, each against one
# drawLines or drawRects call of the same shapes.
velmarin_benchmark(bench_canvas SOURCES "${CMAKE_CURRENT_LIST_DIR}/CanvasBenchmark.cpp" LINKS VelmarinGui)
