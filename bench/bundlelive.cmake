# Two simulated sensors at 10 kHz recorded for 10 s on the test clock into a bundle aligning them in
# the interpolated mode, against the same recording with no bundle.
velmarin_benchmark(bench_bundlelive SOURCES ${CMAKE_CURRENT_LIST_DIR}/BundleLiveBenchmark.cpp
    LINKS VelmarinRepository VelmarinTestClock)
