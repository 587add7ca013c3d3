# One click of a point prediction that fills the gap since the last point at every sample period, as
# one undo command into a prediction bundle, against appending the same points to a data set directly.
velmarin_benchmark(bench_prediction_fill SOURCES "${CMAKE_CURRENT_LIST_DIR}/PredictionFillBenchmark.cpp"
    LINKS VelmarinGui VelmarinRepository)
