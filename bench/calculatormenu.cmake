# Opening the calculator's measurement submenu over 300 sources in 12 sensor groups, against filling a
# plain QMenu with 300 actions of the same texts.
velmarin_benchmark(bench_calculatormenu SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalculatorMenuBenchmark.cpp
    LINKS VelmarinDisplays)
