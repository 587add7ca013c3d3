# The tool palette's pinned slide on a page of four graphics widgets against an empty page.
velmarin_benchmark(bench_slide_fps SOURCES ${CMAKE_CURRENT_LIST_DIR}/SlideFpsBenchmark.cpp
    LINKS VelmarinApp)
