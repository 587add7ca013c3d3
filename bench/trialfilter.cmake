# The trial filter dialog's select-all over 2,000 trials and 5 parameters of 20 values, against
# std::set_intersection of the same sorted lists.
velmarin_benchmark(bench_trial_filter SOURCES ${CMAKE_CURRENT_LIST_DIR}/TrialFilterBenchmark.cpp
    LINKS VelmarinApp)
