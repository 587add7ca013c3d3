# Opening a circuit display of 50 components and 80 wires with its simulation, against parsing the same
# text alone and sending the same simulation straight to the engine library.
velmarin_benchmark(bench_circuit_load SOURCES ${CMAKE_CURRENT_LIST_DIR}/CircuitLoadBenchmark.cpp
    LINKS VelmarinDisplays PkgConfig::NGSPICE)
