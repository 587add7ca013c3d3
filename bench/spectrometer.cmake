# A spectrometer round (filter, average, derived spectra) against the same arithmetic in a plain loop.
velmarin_benchmark(bench_spectrometer SOURCES ${CMAKE_CURRENT_LIST_DIR}/SpectrometerRoundBenchmark.cpp
    LINKS VelmarinHardware)
