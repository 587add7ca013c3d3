# The container of the older programs' files: a written file of two million small records opened and
# indexed, against a plain 64 KiB read loop over the same file (with the index's peak resident memory
# per record); every occurrence of one id read from a million long records, against a tenth of them.
velmarin_benchmark(bench_import_compartment SOURCES ${CMAKE_CURRENT_LIST_DIR}/CompartmentBenchmark.cpp
    LINKS VelmarinImport VelmarinCore)
