# A change of one constant carried to 10, 100 and 500 dependent lines, against building the
# dependency list of the same scope alone.
velmarin_benchmark(bench_calculator_propagation
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/CalculatorPropagationBenchmark.cpp" LINKS VelmarinCalculator)
