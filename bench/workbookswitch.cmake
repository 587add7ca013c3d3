# Switching among the workbook's pages, each with a view of four graphics widgets, against a plain tab
# widget of plain widgets.
velmarin_benchmark(bench_workbookswitch SOURCES ${CMAKE_CURRENT_LIST_DIR}/WorkbookSwitchBenchmark.cpp
    LINKS VelmarinApp)
