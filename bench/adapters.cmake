# Each digital adapter format decoded through the adapter interface while a custom timer listens,
# against a plain loop that unpacks the same units into an array and times them alike (and against the
# unpacking alone); with the decoder's allocations.
velmarin_benchmark(bench_adapters SOURCES ${CMAKE_CURRENT_LIST_DIR}/AdapterStreamBenchmark.cpp
    LINKS VelmarinHardware VelmarinBenchAllocations)
