# Making the calculator's button pad with all its pages, against a plain widget holding as many
# QToolButtons.
velmarin_benchmark(bench_calculatorpad SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalculatorPadBenchmark.cpp
    LINKS VelmarinApp)
