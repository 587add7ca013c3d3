# One interface drawing laid out and painted (an RQ940 with sixteen ports in use, its expansion panel,
# a four-port adapter and an analog adapter), against painting its picture alone.
velmarin_benchmark(bench_interface_drawing SOURCES ${CMAKE_CURRENT_LIST_DIR}/InterfaceDrawingBenchmark.cpp
    LINKS VelmarinApp VelmarinTestHardware)
add_dependencies(bench_interface_drawing VelmarinResources)
target_compile_definitions(bench_interface_drawing PRIVATE VELMARIN_BENCH_RESOURCE_DIR="${CMAKE_BINARY_DIR}/bin")
