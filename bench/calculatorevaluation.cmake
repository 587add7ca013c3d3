# Evaluating formulas row by row against the same data-value arithmetic in plain loops; period's cost per
# row at 1 M rows against 10,000 rows.
velmarin_benchmark(bench_calculator_evaluation SOURCES "${CMAKE_CURRENT_LIST_DIR}/CalculatorEvaluationBenchmark.cpp"
    LINKS VelmarinCalculator VelmarinBenchAllocations)
