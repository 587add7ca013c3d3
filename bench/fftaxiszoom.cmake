# An FFT pane zoomed step by step over 1 and 4 runs of a sampled sine: the spectra recomputed per run
# per step and the time of a step, against one spectrum recomputed alone.
velmarin_benchmark(bench_fft_axis_zoom SOURCES "${CMAKE_CURRENT_LIST_DIR}/FFTAxisZoomBenchmark.cpp"
    LINKS VelmarinDisplays VelmarinRepository)
