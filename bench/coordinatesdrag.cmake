# A coordinates tool dragged in 200 quick steps over a run of 10^6 points, from the last move to the
# final association, against one search of the run's bundle from the request to its answer.
velmarin_benchmark(bench_coordinates_drag SOURCES "${CMAKE_CURRENT_LIST_DIR}/CoordinatesDragBenchmark.cpp"
    LINKS VelmarinGui VelmarinRepository)
