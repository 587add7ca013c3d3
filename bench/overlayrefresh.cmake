# The analysis overlay's frame steps with its property adapter on the property tool bar, against
# building and replacing one tool-bar button per frame.
velmarin_benchmark(bench_overlay_refresh SOURCES ${CMAKE_CURRENT_LIST_DIR}/OverlayRefreshBenchmark.cpp
    LINKS VelmarinDisplays)
target_compile_definitions(bench_overlay_refresh PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
