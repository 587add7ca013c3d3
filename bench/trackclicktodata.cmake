# Tracking clicks on one object whose x and y a shown table follows, each until the table shows the
# value, against appending the same values to two data sets and adding a plain circle per click.
velmarin_benchmark(bench_track_click_to_data SOURCES ${CMAKE_CURRENT_LIST_DIR}/TrackClickToDataBenchmark.cpp
    LINKS VelmarinVideoAnalysis VelmarinGui VelmarinTestVideoAnalysis)
