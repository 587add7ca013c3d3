# A meter over a simulated 10 kHz sensor refreshing on its 100 ms timer while 10 s of test time are
# recorded, against the same recording without the meter.
velmarin_benchmark(bench_meter_refresh SOURCES ${CMAKE_CURRENT_LIST_DIR}/MeterRefreshBenchmark.cpp
    LINKS VelmarinGui VelmarinTestClock)
