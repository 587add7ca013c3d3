# A selection box with a linear fit on its rows dragged in 500 moves over a run of 10^5 points, the main
# thread's time per move, against the selection following the box alone.
velmarin_benchmark(bench_selection_drag SOURCES "${CMAKE_CURRENT_LIST_DIR}/SelectionDragBenchmark.cpp"
    LINKS VelmarinDisplays VelmarinRepository)
