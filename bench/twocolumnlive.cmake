# A time/sensor two-column bundle holding 10^4 to 10^6 rows takes 500 new samples per batch, aligned
# by its timer on the test clock, against the same appends into the data set alone.
velmarin_benchmark(bench_twocolumnlive SOURCES ${CMAKE_CURRENT_LIST_DIR}/TwoColumnLiveBenchmark.cpp
    LINKS VelmarinRepository VelmarinTestClock)
