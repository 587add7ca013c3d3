# The property context menu: building it for a right-click, and what a hidden menu that still holds a
# display costs while the display announces its properties.
velmarin_benchmark(bench_propertymenu SOURCES ${CMAKE_CURRENT_LIST_DIR}/PropertyMenuBenchmark.cpp
    LINKS VelmarinTestPropertyUi)
