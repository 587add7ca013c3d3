# Saving 200 formula trees of about 40 nodes into a document and reading them back, against the plain
# DOM parse of the same document.
velmarin_benchmark(bench_calculator_tree SOURCES "${CMAKE_CURRENT_LIST_DIR}/CalculatorTreeBenchmark.cpp"
    LINKS VelmarinCalculator)
