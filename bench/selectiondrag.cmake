# A selection box with a linear fit on its rows dragged in 500 moves over a line graph of a run of 10^5
# points, the main thread's time per move, against the same drag on a graph without the fit.
velmarin_benchmark(bench_selection_drag SOURCES "${CMAKE_CURRENT_LIST_DIR}/SelectionDragBenchmark.cpp"
    LINKS VelmarinApp VelmarinTestHardware)
target_compile_definitions(bench_selection_drag PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
