# One point set at the end of a track of 100, 1,000 and 3,000 points, against appending one row to
# each of the 14 data sets a point of a movie track writes at the least.
velmarin_benchmark(bench_track_set_point SOURCES ${CMAKE_CURRENT_LIST_DIR}/TrackSetPointBenchmark.cpp
    LINKS VelmarinVideoAnalysis VelmarinGui VelmarinTestVideoAnalysis)
