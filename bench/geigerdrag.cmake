# Dragging the Geiger counter tool's fixed-voltage scroller over its 64 positions against a counter
# that answers each exchange in 20 ms: the longest event-loop stall of the drag, against one direct
# exchange with the same counter.
velmarin_benchmark(bench_geiger_drag SOURCES ${CMAKE_CURRENT_LIST_DIR}/GeigerDragBenchmark.cpp
    LINKS VelmarinApp VelmarinTestHardware VelmarinTestWirelessSensor)
add_dependencies(bench_geiger_drag VelmarinResources)
target_compile_definitions(bench_geiger_drag PRIVATE VELMARIN_BENCH_RESOURCE_DIR="${CMAKE_BINARY_DIR}/bin")
