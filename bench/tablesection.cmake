# A full paint of an 8-column table section at 1280 x 800 scrolled into a grid of a million rows, against
# the same paint of a thousand rows; resizing every row of 50,000 variable-height rows, against setting
# the same heights into a plain vector.
velmarin_benchmark(bench_tablesection SOURCES ${CMAKE_CURRENT_LIST_DIR}/TableSectionBenchmark.cpp
    LINKS VelmarinGui)
