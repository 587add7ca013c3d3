# A selection box dragged in 200 steps over a run of 10^6 points, each step pushing its selections and
# painting, against the same steps and paints without the push.
velmarin_benchmark(bench_selection_drag SOURCES "${CMAKE_CURRENT_LIST_DIR}/SelectionDragBenchmark.cpp"
    LINKS VelmarinGui VelmarinRepository)
