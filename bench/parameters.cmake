# Run and trial parameters as data: the cross-run mean and deviation over ten runs computed on the
# calculation thread against a plain two-pass loop over the same bundle, and the all-runs data set of
# 500 runs in 50 trials refilled against one write of the same rows; with the time to rename every run.
velmarin_benchmark(bench_parameters SOURCES ${CMAKE_CURRENT_LIST_DIR}/ParametersBenchmark.cpp
    LINKS VelmarinRepository VelmarinTestClock)
