# A saved hardware set-up of 8 interfaces and 64 sensors written and read by the manager, against
# writing and parsing the same document with the DOM alone.
velmarin_benchmark(bench_hardware_setup SOURCES ${CMAKE_CURRENT_LIST_DIR}/HardwareSetUpBenchmark.cpp LINKS VelmarinHardware)
