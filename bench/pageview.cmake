# Drawing a page of four test displays into a picture, against the scene's own rendering; opening a
# workbook of 10 pages and 40 displays with the progress dialog shown, against the same without one.
velmarin_benchmark(bench_pageview SOURCES ${CMAKE_CURRENT_LIST_DIR}/PageViewBenchmark.cpp
    LINKS VelmarinApp VelmarinTestDisplay VelmarinTestWorkspace)
