# The hardware set-up panel following an interface with 8 sensors that arrives and goes, against the
# hub's same events with no panel.
velmarin_benchmark(bench_hardware_setup_panel SOURCES ${CMAKE_CURRENT_LIST_DIR}/HardwareSetupPanelBenchmark.cpp
    LINKS VelmarinApp Qt5::Widgets)
add_dependencies(bench_hardware_setup_panel VelmarinResources)
target_compile_definitions(bench_hardware_setup_panel PRIVATE VELMARIN_BENCH_RESOURCE_DIR="${CMAKE_BINARY_DIR}/bin")
