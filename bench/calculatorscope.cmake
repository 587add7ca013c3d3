# Loading and recalculating a saved 200-line scope whose lines come in reverse dependency order,
# against the plain DOM parse of the same element.
velmarin_benchmark(bench_calculator_scope SOURCES "${CMAKE_CURRENT_LIST_DIR}/CalculatorScopeBenchmark.cpp"
    LINKS VelmarinCalculator)
