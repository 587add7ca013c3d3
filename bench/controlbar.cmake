# The control bar's view model refreshed 100 times, against setting the same actions' states directly.
velmarin_benchmark(bench_controlbar SOURCES ${CMAKE_CURRENT_LIST_DIR}/ControlBarRefreshBenchmark.cpp
    LINKS VelmarinApp)
