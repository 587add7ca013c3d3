# The table display with four columns of 100,000 points each: its first paint, a page down and a jump
# to the end, against the same on the framework's content section alone over the same bundle.
velmarin_benchmark(bench_table_scroll SOURCES ${CMAKE_CURRENT_LIST_DIR}/TableScrollBenchmark.cpp
    LINKS VelmarinDisplays VelmarinTestClock)
