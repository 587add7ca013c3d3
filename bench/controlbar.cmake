# The control bar's view model: one refresh against plain action writes, and the document-load handler at
# 400 runs against 100.
velmarin_benchmark(bench_controlbar SOURCES ${CMAKE_CURRENT_LIST_DIR}/ControlBarRefreshBenchmark.cpp
    LINKS VelmarinApp)
