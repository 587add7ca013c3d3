# A selection box on a line graph of a run of 10^5 and 10^6 points with statistics, a linear fit and
# the area shown, its right handle pulled a pixel at a time, against a plain pass over the points in
# the box's range.
velmarin_benchmark(bench_selection_drag_analysis SOURCES
    "${CMAKE_CURRENT_LIST_DIR}/SelectionDragAnalysisBenchmark.cpp" LINKS VelmarinApp VelmarinTestHardware)
target_compile_definitions(bench_selection_drag_analysis PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
