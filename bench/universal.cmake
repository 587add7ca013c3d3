# The universal interface's analog blocks through its decoder and a sensor's macros, against a plain
# conversion loop; and one data poll over an 8 MiB backlog from a simulated interface, against memcpy.
velmarin_benchmark(bench_universal SOURCES ${CMAKE_CURRENT_LIST_DIR}/UniversalBlockBenchmark.cpp
    LINKS VelmarinHardware VelmarinUsbSimulator)
