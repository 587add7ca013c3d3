# A two-column renderer's handling of 500 appended rows on bundles of 10^4 to 10^6 rows, against the
# bundle's own handling of the same appends.
velmarin_benchmark(bench_renderer_append SOURCES "${CMAKE_CURRENT_LIST_DIR}/RendererAppendBenchmark.cpp"
    LINKS VelmarinGui)
