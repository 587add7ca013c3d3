# The multi-plot-area coordinates tool over 4 plot areas of 2 series each, fed at 50 ms polls of
# 10 kHz data: a poll's data change, and a poll with one drag step of the handle, against the same
# feed without the tool.
velmarin_benchmark(bench_span_tool SOURCES "${CMAKE_CURRENT_LIST_DIR}/SpanToolBenchmark.cpp"
    LINKS VelmarinApp VelmarinTestHardware)
