# The data export dialog's preview and file export on a run of four measurements of a million rows.
velmarin_benchmark(bench_export_preview SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExportPreviewBenchmark.cpp
    LINKS VelmarinApp)
target_compile_definitions(bench_export_preview PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
