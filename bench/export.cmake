# A million rows of eight columns exported as comma text, against std::to_chars of the same doubles.
velmarin_benchmark(bench_export SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExportBenchmark.cpp LINKS VelmarinRepository)
target_compile_definitions(bench_export PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
