# Automatic tracking runs on MJPG movies written by the benchmark, against one decode and a fresh
# background model trained on eleven frames per tracked frame; undo of a 300-point run, with its
# ratio to clearing two data sets.
find_package(OpenCV 4 REQUIRED COMPONENTS core imgproc video videoio)
velmarin_benchmark(bench_autotrack SOURCES ${CMAKE_CURRENT_LIST_DIR}/AutoTrackBenchmark.cpp
    LINKS VelmarinDisplays ${OpenCV_LIBS})
