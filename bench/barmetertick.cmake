# Two bar meters of six columns over a simulated 1 kHz recording of eight sensors: the main thread's
# time per 100 ms tick with the page drawn, against the same recording with the meters hidden.
velmarin_benchmark(bench_bar_meter_tick SOURCES ${CMAKE_CURRENT_LIST_DIR}/BarMeterTickBenchmark.cpp
    LINKS VelmarinDisplays VelmarinTestClock)
