# The calculator window opened over a scope of 50 rows, against its table alone.
velmarin_benchmark(bench_calculatorwindow SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalculatorWindowBenchmark.cpp
    LINKS VelmarinApp)
