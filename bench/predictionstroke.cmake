# A free-hand prediction stroke of 10,000 samples in 200 moves, against appending the same points to
# the prediction run at once.
velmarin_benchmark(bench_prediction_stroke SOURCES "${CMAKE_CURRENT_LIST_DIR}/PredictionStrokeBenchmark.cpp"
    LINKS VelmarinDisplays VelmarinGui VelmarinRepository)
