# A render set following fifty new runs under show-latest, against making the runs' bundles alone.
velmarin_benchmark(bench_renderset SOURCES ${CMAKE_CURRENT_LIST_DIR}/RenderSetBenchmark.cpp LINKS VelmarinGui)
