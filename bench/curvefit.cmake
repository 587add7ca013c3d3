# Gathering and fitting 10^5 points of a line (closed form) and of an exponential (the minimiser)
# against plain least-squares passes over the same arrays; and the restarts of a fit that follows a
# source recording at 100 Hz for 10 s.
velmarin_benchmark(bench_curvefit SOURCES ${CMAKE_CURRENT_LIST_DIR}/CurveFitBenchmark.cpp
    LINKS VelmarinRepository)
