# The program's own real FFT at two sizes against the same transform by libfftw3, which only this
# benchmark links; and the frequency estimate of the curve fits over its largest transform.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFTW3 REQUIRED IMPORTED_TARGET fftw3)
velmarin_benchmark(bench_fft SOURCES "${CMAKE_CURRENT_LIST_DIR}/RealFFTBenchmark.cpp"
    LINKS VelmarinAnalysis VelmarinAnalysisNumeric PkgConfig::FFTW3 VelmarinBenchAllocations)
