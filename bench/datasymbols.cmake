# A thousand data-symbol renderers of twenty distinct symbols, with a cold and a warm drawing cache,
# against loading the same number of SVG renderers from bytes.
velmarin_benchmark(bench_datasymbols SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataSymbolRendererBenchmark.cpp
    LINKS VelmarinGui Qt5::Svg)
