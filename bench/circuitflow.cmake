# The current flows of a circuit: painting 30 flows against as many plain dots, and building the
# flows of a 50-component circuit against the whole run that builds them.
velmarin_benchmark(bench_circuit_flow SOURCES ${CMAKE_CURRENT_LIST_DIR}/CircuitFlowBenchmark.cpp
    LINKS VelmarinDisplays)
