velmarin_benchmark(bench_softtrigger SOURCES ${CMAKE_CURRENT_LIST_DIR}/SoftTriggerBenchmark.cpp
    LINKS VelmarinExperimentControl VelmarinBenchAllocations)
