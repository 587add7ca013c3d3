# An older desktop file of one recorded source with one run of 10^4 to 10^6 rows, at two and at six
# columns, imported, against appending the same pairs to two repository caches; and a rotary's 10^5 raw
# rows replayed through its macros into its angle, against feeding the same rows to the macros alone.
velmarin_benchmark(bench_kqd_rows SOURCES ${CMAKE_CURRENT_LIST_DIR}/KqdRowsBenchmark.cpp LINKS VelmarinApp)
