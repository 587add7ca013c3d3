# The histogram display's refresh after a data-set notification at 10,000 values and 1,000 bins against
# counting the values into the bins in a plain loop, and one drag step of its bin axis at 1,000 bins
# against 1,000 value-to-pixel mappings.
velmarin_benchmark(bench_histogram_display SOURCES "${CMAKE_CURRENT_LIST_DIR}/HistogramDisplayBenchmark.cpp"
    LINKS VelmarinDisplays VelmarinGui VelmarinRepository)
