# A curve-fit box told of a new result that keeps its 13 parameter rows and 3 statistics rows (new digits,
# with and without the relayout they cause, and the same digits again), against
# formatting the same 16 numbers with the fit's formats.
velmarin_benchmark(bench_curve_fit_box SOURCES ${CMAKE_CURRENT_LIST_DIR}/CurveFitBoxBenchmark.cpp
    LINKS VelmarinDisplays)
