# The line graph's state update and its run lists rebuilt against
# collecting the renderer inputs alone, and a graph of 3 x 10 runs made,
# shown and drawn against making the graph alone; recordings at 1 and 10 kHz drawn by a graph after every
# poll against the same page with the line painted as a plain polyline, with the main thread's time per
# poll and its longest stall.
velmarin_benchmark(bench_line_graph SOURCES "${CMAKE_CURRENT_LIST_DIR}/LineGraphBenchmark.cpp"
    LINKS VelmarinApp VelmarinTestHardware)
