# The delta point of a coordinates tool moved 500 times over three runs of 10^6 points, each move to the
# tool's handling of its search answer, against the aggregator's search alone at the same places.
velmarin_benchmark(bench_delta_tool_drag SOURCES "${CMAKE_CURRENT_LIST_DIR}/DeltaToolDragBenchmark.cpp"
    LINKS VelmarinDisplays VelmarinGui VelmarinRepository)
