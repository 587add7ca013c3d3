# Statistics arriving while recording (20 a second) at 4 renderers with 10 overlays each: the renderers'
# handling and the overlays' repaint, against the renderers' paint of the same new rows.
velmarin_benchmark(bench_statistics_overlays SOURCES "${CMAKE_CURRENT_LIST_DIR}/StatisticsOverlaysBenchmark.cpp"
    LINKS VelmarinGui)
