# The main thread's poll while windows start, stop and start the shared wireless scan on a hub whose
# scan start and stop take 5 s, against polling with no scan activity.
velmarin_benchmark(bench_sensorscan SOURCES ${CMAKE_CURRENT_LIST_DIR}/SensorScanBenchmark.cpp
    LINKS VelmarinSensorScan VelmarinTestHardware Qt5::Core)
