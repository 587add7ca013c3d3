# Rebuilding an empty page's entry form (6 entry buttons, 8 quick starts) against making as many plain
# text items; switching among 10 pages whose start screens read index files.
velmarin_benchmark(bench_start_screen SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartScreenBenchmark.cpp
    LINKS VelmarinApp VelmarinTestHardware)
