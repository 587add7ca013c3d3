# The melting-temperature tool's preview redrawn for a profile of 50 steps, against the same 50 lines,
# grid and labels painted straight into a pixmap of the same size.
velmarin_benchmark(bench_melttemp_preview SOURCES ${CMAKE_CURRENT_LIST_DIR}/MeltTempPreviewBenchmark.cpp
    LINKS VelmarinApp)
add_dependencies(bench_melttemp_preview VelmarinResources)
target_compile_definitions(bench_melttemp_preview PRIVATE VELMARIN_BENCH_RESOURCE_DIR="${CMAKE_BINARY_DIR}/bin")
