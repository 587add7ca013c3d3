# Bundles read through their face: completing the alignment of a million rows with and without
# progress against a raw block read, a one-column bundle following a growing run against the appends
# alone, and a two-column block read against a memcpy.
velmarin_benchmark(bench_bundles SOURCES ${CMAKE_CURRENT_LIST_DIR}/BundleBenchmark.cpp LINKS VelmarinRepository)
