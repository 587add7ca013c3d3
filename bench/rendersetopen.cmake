# A graph's render set of 20 runs loaded from its saved element and painted once, against making the
# same 20 renderers from the measurement and painting them, with the symbol pictures already drawn.
velmarin_benchmark(bench_renderset_open SOURCES ${CMAKE_CURRENT_LIST_DIR}/RenderSetOpenBenchmark.cpp
    LINKS VelmarinGui)
