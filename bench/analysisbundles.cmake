# The analysis bundles: an FFT update (gather, transform, store) against the transform alone, and a
# histogram's binning with its statistics against one plain pass over the same doubles.
velmarin_benchmark(bench_analysisbundles SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnalysisBundleBenchmark.cpp
    LINKS VelmarinRepository VelmarinAnalysisNumeric)
