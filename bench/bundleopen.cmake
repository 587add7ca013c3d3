# Opening an experiment's bundle: its saved element loaded and aligned at once, against a raw read.
velmarin_benchmark(bench_bundleopen SOURCES ${CMAKE_CURRENT_LIST_DIR}/BundleOpenBenchmark.cpp LINKS VelmarinRepository)
