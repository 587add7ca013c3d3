# A render set following fifty new runs under show-latest, against making the runs' bundles alone; a live batch
# of 500 rows painted by its renderer over 10^4 and 10^6 rows, against the bundle reading the new rows.
velmarin_benchmark(bench_renderset SOURCES ${CMAKE_CURRENT_LIST_DIR}/RenderSetBenchmark.cpp LINKS VelmarinGui)
