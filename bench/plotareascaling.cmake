# Two dependent axes scaled to fit with their grid lines aligned, for data far from zero, against one
# plain fit of an axis's divisions.
velmarin_benchmark(bench_plot_area_scaling SOURCES "${CMAKE_CURRENT_LIST_DIR}/PlotAreaScalingBenchmark.cpp"
    LINKS VelmarinGui)
