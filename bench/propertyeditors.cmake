# A drag on the double slider through the object controller, against direct property writes; opening
# the data-source menu of a large experiment, against filling a menu with prepared actions.
velmarin_benchmark(bench_propertyeditors SOURCES ${CMAKE_CURRENT_LIST_DIR}/PropertyEditorBenchmark.cpp
    LINKS VelmarinTestPropertyUi)
