# Opening handheld files of 10^5 and 10^6 points, as pairs and as float blocks, against opening the same
# experiment saved in the program's own format; and the large file against the small one (linear).
velmarin_benchmark(bench_hvx_open SOURCES ${CMAKE_CURRENT_LIST_DIR}/HvxOpenBenchmark.cpp
    LINKS VelmarinApp VelmarinTestImport)
add_dependencies(bench_hvx_open VelmarinResources)
