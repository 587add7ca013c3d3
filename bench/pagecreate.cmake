# Adding a page with its three palettes against the bare page form.
velmarin_benchmark(bench_page_create SOURCES ${CMAKE_CURRENT_LIST_DIR}/PageCreateBenchmark.cpp
    LINKS VelmarinApp)
