# A frame of the calibration display's live graph of 2000 samples inside the calibration container,
# which darkens the page and points at the palette, against the same display and data straight on the
# same page without the container.
velmarin_benchmark(bench_calibrationoverlay SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalibrationOverlayBenchmark.cpp
    LINKS VelmarinApp Qt5::Widgets)
target_compile_definitions(bench_calibrationoverlay PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
