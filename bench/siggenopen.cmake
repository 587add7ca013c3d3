# Opening an experiment of 20 pages with two generator outputs connected: every page's signal generator
# tool builds its two panels, against the same count of unit editor rows and combos in plain grids.
velmarin_benchmark(bench_siggen_open SOURCES ${CMAKE_CURRENT_LIST_DIR}/SignalGeneratorOpenBenchmark.cpp
    LINKS VelmarinApp Qt5::Widgets)
add_dependencies(bench_siggen_open VelmarinResources)
target_compile_definitions(bench_siggen_open PRIVATE VELMARIN_BENCH_RESOURCE_DIR="${CMAKE_BINARY_DIR}/bin")
