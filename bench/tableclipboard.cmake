# Copy of a million-row column from a data table against the exporter's text of the same rows, and a
# paste of 10,000 lines of four values into user-entered columns with its undo and redo.
velmarin_benchmark(bench_tableclipboard SOURCES ${CMAKE_CURRENT_LIST_DIR}/TableClipboardBenchmark.cpp
    LINKS VelmarinGui VelmarinTestClock)
