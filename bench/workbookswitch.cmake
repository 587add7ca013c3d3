# Switching among the workbook's pages, each with a view of four graphics widgets, against a plain tab
# widget of plain widgets, with the program's texts loaded.
velmarin_benchmark(bench_workbookswitch SOURCES ${CMAKE_CURRENT_LIST_DIR}/WorkbookSwitchBenchmark.cpp
    LINKS VelmarinApp)
target_compile_definitions(bench_workbookswitch PRIVATE VELMARIN_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
