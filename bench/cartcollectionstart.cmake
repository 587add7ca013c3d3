# A collection start reaching the cart fan panels of 30 pages that all drive one output in automatic
# mode, only the current page's acting, against the same with one page.
velmarin_benchmark(bench_cart_collection_start SOURCES ${CMAKE_CURRENT_LIST_DIR}/CartCollectionStartBenchmark.cpp
    LINKS VelmarinApp)
