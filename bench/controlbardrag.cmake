# One dragging step of the control bar's timeline with three graphs of a 100,000-point run redrawn,
# against one graph's redraw.
velmarin_benchmark(bench_controlbar_drag SOURCES ${CMAKE_CURRENT_LIST_DIR}/ControlBarDragBenchmark.cpp
    LINKS VelmarinApp)
