# A display kind dragged over a page of twelve displays: each move finds the area and targets of the
# drop layer, against the same move through the scene with the layer switched off.
velmarin_benchmark(bench_drop_targets SOURCES ${CMAKE_CURRENT_LIST_DIR}/DropTargetsBenchmark.cpp
    LINKS VelmarinApp VelmarinTestDisplay)
