# The stateful macro kinds per row: the period finder over a window of 1000 rows and the thermistor,
# each through a sensor against the same formula over plain arrays.
velmarin_benchmark(bench_macrokinds SOURCES ${CMAKE_CURRENT_LIST_DIR}/MacroKindsBenchmark.cpp
    LINKS VelmarinHardware VelmarinBenchAllocations)
