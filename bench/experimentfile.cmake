find_package(ZLIB REQUIRED)
velmarin_benchmark(bench_experimentfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExperimentFileBenchmark.cpp
    LINKS VelmarinCore ZLIB::ZLIB)
