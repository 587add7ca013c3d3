# Setting and painting a 3 x 3 table of fractions with the MathML kit, against laying out and painting
# the same characters as one plain QTextLayout.
velmarin_benchmark(bench_mathml SOURCES ${CMAKE_CURRENT_LIST_DIR}/MathMLBenchmark.cpp LINKS VelmarinGui)
