# Pointer moves across a bound data selector, each followed by the selector's repaint, against
# painting the same text with QPainter::drawText alone.
velmarin_benchmark(bench_dataselector SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataSelectorHoverBenchmark.cpp
    LINKS VelmarinGui)
