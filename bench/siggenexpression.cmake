# A followed calculation's values through a signal generator panel during a recording (row, pending gate,
# clamp, setter), against a plain value-monitor subscriber that calls the setter itself.
velmarin_benchmark(bench_siggen_expression SOURCES ${CMAKE_CURRENT_LIST_DIR}/SignalGeneratorExpressionBenchmark.cpp
    LINKS VelmarinApp Qt5::Widgets)
add_dependencies(bench_siggen_expression VelmarinResources)
target_compile_definitions(bench_siggen_expression PRIVATE VELMARIN_BENCH_RESOURCE_DIR="${CMAKE_BINARY_DIR}/bin")
