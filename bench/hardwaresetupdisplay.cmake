# One refresh of the set-up view's device strip with 60 devices found, against sorting their keys.
velmarin_benchmark(bench_hardware_setup_display SOURCES ${CMAKE_CURRENT_LIST_DIR}/HardwareSetupDisplayBenchmark.cpp
    LINKS VelmarinApp VelmarinTestHardware VelmarinTestBle Qt5::Widgets)
