# The histogram pane's recount of new bins against reading them and making their bars and labels
# plainly, and its label thinning against measuring the labels once.
velmarin_benchmark(bench_histogram_recount SOURCES "${CMAKE_CURRENT_LIST_DIR}/HistogramRecountBenchmark.cpp"
    LINKS VelmarinDisplays)
velmarin_benchmark(bench_histogram_thin SOURCES "${CMAKE_CURRENT_LIST_DIR}/HistogramThinBenchmark.cpp"
    LINKS VelmarinDisplays)
