# A trial table's rows, merges and repaint after one run-created event over 100 trials of 10 runs,
# against rebuilding the row maps alone.
velmarin_benchmark(bench_trial_rebuild SOURCES ${CMAKE_CURRENT_LIST_DIR}/TrialTableBenchmark.cpp
    LINKS VelmarinApp)
