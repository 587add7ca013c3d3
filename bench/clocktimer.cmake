# A clock timer's tick after eight hours of recording against one after a second.
velmarin_benchmark(bench_clocktimer SOURCES ${CMAKE_CURRENT_LIST_DIR}/ClockTimerBenchmark.cpp
    LINKS VelmarinRepository VelmarinTestClock)
