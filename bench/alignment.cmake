# A bundle's row alignment: three recorded runs aligned in full in each mode against a merge of their
# time arrays, and a live recording fed in 50 ms batches, with the main thread's time and its longest
# stall.
velmarin_benchmark(bench_alignment SOURCES ${CMAKE_CURRENT_LIST_DIR}/AlignmentBenchmark.cpp LINKS VelmarinRepository)
