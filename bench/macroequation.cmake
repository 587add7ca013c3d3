# Compiled macro equations: "([1]*2+1)/3" over rows at once and "smooth([1],11)" per step against the same
# formula, or an 11-tap convolution, in a plain loop; and the equation measurement against a linear macro of the same
# line through a sensor's decode.
velmarin_benchmark(bench_macroequation SOURCES ${CMAKE_CURRENT_LIST_DIR}/MacroEquationBenchmark.cpp
    LINKS VelmarinHardware VelmarinBenchAllocations)
