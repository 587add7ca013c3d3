# Opening an output parameter's calculations menu over 1,000 calculations, against filling a plain
# QMenu with the same 1,000 labels and source ids.
velmarin_benchmark(bench_outputs_calc_menu SOURCES ${CMAKE_CURRENT_LIST_DIR}/OutputsCalcMenuBenchmark.cpp
    LINKS VelmarinApp)
