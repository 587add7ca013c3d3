# Opening a start or stop condition's measurement menu over 1,000 sensor measurements in 40 groups,
# against filling a plain QMenu with 1,000 actions of the same texts.
velmarin_benchmark(bench_condition_menu SOURCES ${CMAKE_CURRENT_LIST_DIR}/ConditionMenuBenchmark.cpp
    LINKS VelmarinApp)
