# Changing the dependent measurement of a render set that shows fifty runs, and undoing it, against
# making the fifty renderers alone.
velmarin_benchmark(bench_renderset_change SOURCES ${CMAKE_CURRENT_LIST_DIR}/RenderSetChangeBenchmark.cpp
    LINKS VelmarinGui)
