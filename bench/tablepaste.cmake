# A paste of 10,000 lines of four tab-separated values into the four user-entered columns of a data
# table display, through its Paste command on the undo stack, and the undo of that paste, each with the
# heap it takes at its peak; against writing the same values straight into the data sets and back.
velmarin_benchmark(bench_table_paste SOURCES ${CMAKE_CURRENT_LIST_DIR}/TablePasteBenchmark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HeapPeak.cpp LINKS VelmarinDisplays VelmarinTestClock)
target_compile_definitions(bench_table_paste PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
