# Drawing the tracked point markers of three tracked objects over a movie frame, against drawing as
# many plain circles.
velmarin_benchmark(bench_track_marker_paint SOURCES ${CMAKE_CURRENT_LIST_DIR}/TrackMarkerPaintBenchmark.cpp
    LINKS VelmarinVideoAnalysis)
