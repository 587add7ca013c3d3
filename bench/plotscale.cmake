# The scale values of an axis taking a new range while data scroll in, against the plain decade
# computation of each span.
velmarin_benchmark(bench_plot_scale SOURCES "${CMAKE_CURRENT_LIST_DIR}/ScaleValuesBenchmark.cpp"
    LINKS VelmarinPlotModel)
