# A million lines of ten columns read by the text import, against splitting the same bytes and
# std::from_chars of every field.
velmarin_benchmark(bench_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/ImportBenchmark.cpp LINKS VelmarinRepository)
target_compile_definitions(bench_import PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
