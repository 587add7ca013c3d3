# Data sets arriving one by one on one row of the snapshots page, the sense-and-control page and the
# video page (250 and 500), against the same data sets made with a plain tree given one row each.
velmarin_benchmark(bench_datapanel_runs SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataPanelAddRunsBenchmark.cpp
    LINKS VelmarinApp)
