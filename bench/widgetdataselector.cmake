# Pointer moves between the parts of a 300 px widget data selector, each with its immediate repaint,
# against repainting a plain push button of that size; pressing its name up to the filled measurement
# menu of 1,000 sources and 200 runs, against filling a plain QMenu with as many actions.
velmarin_benchmark(bench_data_selector_hover SOURCES ${CMAKE_CURRENT_LIST_DIR}/WidgetDataSelectorHoverBenchmark.cpp
    LINKS VelmarinGui)
velmarin_benchmark(bench_data_selector_menu SOURCES ${CMAKE_CURRENT_LIST_DIR}/WidgetDataSelectorMenuBenchmark.cpp
    LINKS VelmarinGui)
