# The calibration point page's live refresh of eight probes, against reading, formatting and setting
# the same eight values directly.
velmarin_benchmark(bench_calibrationrefresh SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalibrationRefreshBenchmark.cpp
    LINKS VelmarinApp VelmarinTestHardware Qt5::Core Qt5::Widgets)
