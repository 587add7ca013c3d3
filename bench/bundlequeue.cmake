# A bundle's change queue and its inputs: ten thousand one-row changes merged into one pass against
# one change of the same rows, and a hundred inputs added and removed against ten bundles of ten.
velmarin_benchmark(bench_bundlequeue SOURCES ${CMAKE_CURRENT_LIST_DIR}/BundleQueueBenchmark.cpp
    LINKS VelmarinRepository)
