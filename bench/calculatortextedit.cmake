# Pointer moves over a 2,000-character formula in the calculator's formula editor, each looking for a
# reference part or a function name under the pointer, against finding the text position alone.
velmarin_benchmark(bench_calculatortextedit SOURCES ${CMAKE_CURRENT_LIST_DIR}/CalculatorTextEditHoverBenchmark.cpp
    LINKS VelmarinDisplays)
