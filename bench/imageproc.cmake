# The frame filter with every setting on over a 1920 x 1080 frame, against the same passes by plain
# OpenCV calls on a matrix in memory plus one image copy; the match locations of a 160 x 120 score map,
# against a dilation, comparison and sort by plain OpenCV.
find_package(OpenCV 4 REQUIRED COMPONENTS core imgproc)
velmarin_benchmark(bench_imageproc SOURCES ${CMAKE_CURRENT_LIST_DIR}/ImageProcBenchmark.cpp
    LINKS VelmarinVideoAnalysis ${OpenCV_LIBS})
