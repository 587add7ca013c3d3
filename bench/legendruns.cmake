# A graph legend given three measurements of 200 runs each, scrolled by 20 wheel events and made to
# activate 10 runs, against a framework table section that takes and paints the same 600 cells as text.
velmarin_benchmark(bench_legend_runs SOURCES "${CMAKE_CURRENT_LIST_DIR}/LegendRunsBenchmark.cpp"
    LINKS VelmarinDisplays)
