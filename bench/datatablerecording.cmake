# Four measurements recorded at 50 values every 50 ms for 60 s of the test clock into a shown data
# table that follows the newest row, with and without a word-wrapped column, against the same appends
# with no table.
velmarin_benchmark(bench_datatablerecording SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataTableRecordingBenchmark.cpp
    LINKS VelmarinGui VelmarinTestClock)
