# The scale values of an axis taking a new range while data scroll in, against the plain decade
# computation of each span.
velmarin_benchmark(bench_plot_scale SOURCES "${CMAKE_CURRENT_LIST_DIR}/ScaleValuesBenchmark.cpp"
    LINKS VelmarinPlotModel)
# The linear axis scrolling with arriving data, against plain range changes; and its paint with 20
# labels, against drawing the same texts alone.
velmarin_benchmark(bench_linear_axis SOURCES "${CMAKE_CURRENT_LIST_DIR}/LinearAxisBenchmark.cpp"
    LINKS VelmarinGui)
