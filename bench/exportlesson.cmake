# File > Export Data over a lesson's two runs of 14.5 million rows: the list, and the file.
velmarin_benchmark(bench_export_lesson SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExportLessonBenchmark.cpp
    LINKS VelmarinApp)
target_compile_definitions(bench_export_lesson PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
