# The million points of a model range read through its data set in blocks, against a plain loop of
# begin + i * increment; with the allocations of making the range, which do not grow with its points.
velmarin_benchmark(bench_model_range SOURCES ${CMAKE_CURRENT_LIST_DIR}/ModelRangeBenchmark.cpp
    LINKS VelmarinRepository VelmarinBenchAllocations)
