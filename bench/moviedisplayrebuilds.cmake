# The movie display's property-panel rebuilds for loading a movie, entering analysis and entering
# synchronisation, against one plain rebuild of the same property list.
velmarin_benchmark(bench_moviedisplayrebuilds SOURCES ${CMAKE_CURRENT_LIST_DIR}/MovieDisplayRebuildsBenchmark.cpp
    LINKS VelmarinDisplays VelmarinTestVideoPlayer VelmarinTestPropertyUi)
