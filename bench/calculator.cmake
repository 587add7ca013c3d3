# Scanning and parsing a 200-token formula against scanning it alone.
velmarin_benchmark(bench_calculator SOURCES "${CMAKE_CURRENT_LIST_DIR}/CalculatorBenchmark.cpp"
    LINKS VelmarinCalculator)
