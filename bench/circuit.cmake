# A circuit diagram: one drag step of a component among 100, and the loop marking of wire meshes.
velmarin_benchmark(bench_circuit SOURCES ${CMAKE_CURRENT_LIST_DIR}/CircuitBenchmark.cpp
    LINKS VelmarinDisplays VelmarinTestCircuit)
