# A fitted line across a 1000-pixel plot area, built-in and as a user formula, against the data
# renderer painting 5000 points of the same line.
velmarin_benchmark(bench_fitted_curve SOURCES "${CMAKE_CURRENT_LIST_DIR}/FittedCurveBenchmark.cpp"
    LINKS VelmarinGui VelmarinRepository VelmarinCalculator)
