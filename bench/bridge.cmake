velmarin_benchmark(bench_bridge SOURCES ${CMAKE_CURRENT_LIST_DIR}/BridgeRelayBenchmark.cpp
    LINKS VelmarinBridge VelmarinTestBle)
