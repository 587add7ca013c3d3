# Opening a data selector's measurement menu over 1,000 sources and 200 runs, against filling a plain
# QMenu with as many actions.
velmarin_benchmark(bench_dataselectormenu SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataSelectorMenuBenchmark.cpp
    LINKS VelmarinGui)
