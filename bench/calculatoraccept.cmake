# Accepting a changed formula into a calculator scope of 50 rows through the window's accept flow, up
# to the end of its push, against storing the same text with the parser alone.
velmarin_benchmark(bench_calculatoraccept SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalculatorAcceptBenchmark.cpp
    LINKS VelmarinApp)
