# The main window's journal snapshot of a page of four test displays and the printing of ten such pages
# to a PDF file, each against the scene's own rendering into an image of the same size.
velmarin_benchmark(bench_snapshot_print SOURCES ${CMAKE_CURRENT_LIST_DIR}/SnapshotPrintBenchmark.cpp
    LINKS VelmarinApp VelmarinTestDisplay)
