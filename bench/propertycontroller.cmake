# Building a property view of one object, a burst of refresh requests, and views of many shared objects.
velmarin_benchmark(bench_propertycontroller SOURCES ${CMAKE_CURRENT_LIST_DIR}/PropertyControllerBenchmark.cpp
    LINKS VelmarinTestPropertyUi)
