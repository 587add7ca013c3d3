# The calibration model's blank and standard cuvette readings while the hardware manager polls, against
# the same polling with no reading; the counter is the largest gap of a 10 ms probe timer.
velmarin_benchmark(bench_calibrationcuvette SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalibrationCuvetteBenchmark.cpp
    LINKS VelmarinApp VelmarinTestHardware Qt5::Core)
