# The recovery copy of an experiment with a 36-million-row sound run after a change elsewhere (the run
# taken from the last copy), against a plain copy of the copy's file.
velmarin_benchmark(bench_recovery_copy SOURCES ${CMAKE_CURRENT_LIST_DIR}/RecoveryCopyBenchmark.cpp LINKS VelmarinApp)
