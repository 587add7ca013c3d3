# A slope tool's anchor dragged in 500 moves over three runs of 10^6 points, each move timed to the
# tool's update, against the render-set aggregator's nearest-point search alone at the same places.
velmarin_benchmark(bench_slope_drag SOURCES "${CMAKE_CURRENT_LIST_DIR}/SlopeDragBenchmark.cpp"
    LINKS VelmarinDisplays VelmarinRepository)
