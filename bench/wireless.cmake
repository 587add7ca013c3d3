# The wireless interface's data poll: four devices, 4096 bytes per channel each poll, decoded through
# the sensors' macros into the sample buffers, against copying the same bytes.
velmarin_benchmark(bench_wireless SOURCES ${CMAKE_CURRENT_LIST_DIR}/WirelessPollBenchmark.cpp
    LINKS VelmarinTestHardware VelmarinTestWirelessSensor VelmarinBenchAllocations Qt5::Core)
