# The metadata cost of building a property view, against one parse of the same text per property.
velmarin_benchmark(bench_properties SOURCES ${CMAKE_CURRENT_LIST_DIR}/PropertyMetaDataBenchmark.cpp
    LINKS VelmarinTestProperties)
