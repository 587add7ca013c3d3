# Scanning and parsing a 200-token formula against scanning it alone; the whole front end against the
# scan; infix and HTML writing against the parse.
velmarin_benchmark(bench_calculator SOURCES "${CMAKE_CURRENT_LIST_DIR}/CalculatorBenchmark.cpp"
    LINKS VelmarinCalculator)
