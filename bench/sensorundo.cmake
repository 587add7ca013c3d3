# Pushing a sensor add and its removal on the application's undo stack over the hardware manager, with
# two listeners on the hub's sensor and measurement events, against the same pushes without listeners.
velmarin_benchmark(bench_sensor_undo SOURCES ${CMAKE_CURRENT_LIST_DIR}/SensorUndoBenchmark.cpp
    LINKS VelmarinApp VelmarinTestHardware)
