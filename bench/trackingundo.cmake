# Undo and redo of an automatic tracking run of 2,500 and 10,000 frames, against the plain work any
# program must do for it: the position values removed and appended in plain vectors, the markers of a
# plain scene hidden and shown, the rows written once.
velmarin_benchmark(bench_tracking_undo SOURCES ${CMAKE_CURRENT_LIST_DIR}/TrackingUndoBenchmark.cpp
    LINKS VelmarinDisplays)
