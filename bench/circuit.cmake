# A circuit diagram: one drag step of a component among 100, and the loop marking of wire meshes.
velmarin_benchmark(bench_circuit SOURCES ${CMAKE_CURRENT_LIST_DIR}/CircuitBenchmark.cpp
    LINKS VelmarinDisplays VelmarinTestCircuit)
# Circuit simulation through the diagram and the real engine, against the same netlists and commands
# sent straight to the engine library; the resident memory over 500 runs.
velmarin_benchmark(bench_circuit_simulation SOURCES ${CMAKE_CURRENT_LIST_DIR}/CircuitSimulationBenchmark.cpp
    LINKS VelmarinDisplays VelmarinTestCircuit PkgConfig::NGSPICE)
