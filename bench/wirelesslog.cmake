# A wireless sensor's 128 KiB log memory parsed and decoded through its sensors' macros, against
# decoding the same samples from flat arrays.
velmarin_benchmark(bench_wirelesslog SOURCES ${CMAKE_CURRENT_LIST_DIR}/WirelessLogBenchmark.cpp
    LINKS VelmarinHardware VelmarinBenchAllocations)
