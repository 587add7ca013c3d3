# An imported data set record: a million points appended, tested for a constant interval and written
# as its DataSet element, against appending the same doubles straight to two double caches.
velmarin_benchmark(bench_import_records SOURCES ${CMAKE_CURRENT_LIST_DIR}/ImportRecordsBenchmark.cpp
    LINKS VelmarinImport)
