# A 1000-instruction device-code slice of arithmetic and calls with its trace into a discarding log
# handler, against the same slice untraced; and untraced against a plain loop of the same float
# arithmetic. Each reports its slice in milliseconds, which must fit in the 10 ms between slices.
velmarin_benchmark(bench_orvcode SOURCES ${CMAKE_CURRENT_LIST_DIR}/OrvcodeBenchmark.cpp LINKS VelmarinHardware)
