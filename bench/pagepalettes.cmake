# The three palettes of a page built 20 times, against frames with a bare title bar.
velmarin_benchmark(bench_pagepalettes SOURCES ${CMAKE_CURRENT_LIST_DIR}/PagePaletteBenchmark.cpp
    LINKS VelmarinApp VelmarinBenchAllocations)
