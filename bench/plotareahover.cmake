# A plot area's hover search over four render sets of five runs of 10^5 points each, from the pointer
# move to the owner's report, against the search of one run's bundle.
velmarin_benchmark(bench_plot_area_hover SOURCES "${CMAKE_CURRENT_LIST_DIR}/PlotAreaHoverBenchmark.cpp"
    LINKS VelmarinGui VelmarinRepository)
