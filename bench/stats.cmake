# Statistics: ten million values on the worker against one plain pass over a vector, and the time
# from an appended block to its statistics against the append alone.
velmarin_benchmark(bench_stats SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataStatsBenchmark.cpp LINKS VelmarinData)
