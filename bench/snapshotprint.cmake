# The main window's journal snapshot of a page of four test displays, against the scene's own rendering
# into an image of the same size made a pixmap and scaled to the journal's thumbnail; and the printing of
# ten such pages to a PDF file, against the scenes' rendering into images of the same size.
velmarin_benchmark(bench_snapshot_print SOURCES ${CMAKE_CURRENT_LIST_DIR}/SnapshotPrintBenchmark.cpp
    LINKS VelmarinApp VelmarinTestDisplay)
