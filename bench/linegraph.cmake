# The line graph's state update against a plot area's repaint request, and a graph of 3 x 10 runs made,
# shown and drawn against making the graph alone; a 1 kHz recording drawn by a graph against the recording
# alone, with the graph's state updates per recorded second.
velmarin_benchmark(bench_line_graph SOURCES "${CMAKE_CURRENT_LIST_DIR}/LineGraphBenchmark.cpp"
    LINKS VelmarinApp VelmarinTestHardware)
