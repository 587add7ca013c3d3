# One frame step of an overlay with three tracks of 2,400 markers, against moving as many plain
# ellipse items.
velmarin_benchmark(bench_track_marker_refresh SOURCES ${CMAKE_CURRENT_LIST_DIR}/TrackMarkerRefreshBenchmark.cpp
    LINKS VelmarinVideoAnalysis VelmarinGui VelmarinTestVideoAnalysis)
