# The line graph's state update against a plot area's repaint request, and a graph of 3 x 10 runs made,
# shown and drawn against making the graph alone.
velmarin_benchmark(bench_line_graph SOURCES "${CMAKE_CURRENT_LIST_DIR}/LineGraphBenchmark.cpp" LINKS VelmarinApp)
