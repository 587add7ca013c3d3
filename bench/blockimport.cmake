# A block file of 2,000 blocks with 500 references to sensors, measurements, code outputs and
# invalid measurements imported into an empty workspace, against a parse of the same text into a
# document.
velmarin_benchmark(bench_block_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/BlockImportBenchmark.cpp
    LINKS VelmarinCodeBlocks)
