# One joint x-y selection pass over a million rows on its worker, against a plain scan of the same two
# columns for the same ranges; and a run read through a converter, an offset and a selection adapter,
# against the same reads from the data set.
velmarin_benchmark(bench_selection SOURCES ${CMAKE_CURRENT_LIST_DIR}/SelectionBenchmark.cpp LINKS VelmarinRepository)
