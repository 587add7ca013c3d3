# Undo and redo of an automatic tracking run of 2,500 frames, against removing and setting the same
# points on the tracked object directly.
velmarin_benchmark(bench_tracking_undo SOURCES ${CMAKE_CURRENT_LIST_DIR}/TrackingUndoBenchmark.cpp
    LINKS VelmarinDisplays)
