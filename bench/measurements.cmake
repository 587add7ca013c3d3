# The hardware measurements' hot paths: raw rows through a sensor's macros to its measurements' blocks,
# against a plain conversion loop; the pre-trigger ring against the direct buffer.
velmarin_benchmark(bench_measurements SOURCES ${CMAKE_CURRENT_LIST_DIR}/MeasurementDecodeBenchmark.cpp
    LINKS VelmarinHardware VelmarinBenchAllocations)
