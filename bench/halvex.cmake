# HL450 sample frames through the record decoder and a sensor's macros, against a plain conversion loop.
velmarin_benchmark(bench_halvex SOURCES ${CMAKE_CURRENT_LIST_DIR}/HL450FrameBenchmark.cpp LINKS VelmarinHardware)
