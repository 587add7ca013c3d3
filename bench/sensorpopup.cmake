# Opening and refreshing a sensor pop-up over a device whose cap and ozone reads take 100 ms each,
# with the adapter's per-pop-up reads against reading the device at every row as it is shown.
velmarin_benchmark(bench_sensorpopup SOURCES ${CMAKE_CURRENT_LIST_DIR}/SensorPopUpBenchmark.cpp
    LINKS VelmarinApp)
