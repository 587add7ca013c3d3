# A press on the product selector up to its categorised measurement menu over 1,000 sources, 50
# calculations and 200 runs, against filling a plain QMenu with as many actions.
velmarin_benchmark(bench_product_selector_menu SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProductSelectorMenuBenchmark.cpp
    LINKS VelmarinGui)
