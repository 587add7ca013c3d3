# The frame converters at three camera sizes against OpenCV's colour conversion of the same layout to
# BGRA on one thread (libopencv-imgproc-dev, for this benchmark only), and the video widget's paint
# of a 1280 × 720 frame against drawing the same image.
find_path(VELMARIN_OPENCV_INCLUDE opencv2/imgproc.hpp PATH_SUFFIXES opencv4)
find_library(VELMARIN_OPENCV_IMGPROC opencv_imgproc)
find_library(VELMARIN_OPENCV_CORE opencv_core)
if(VELMARIN_OPENCV_INCLUDE AND VELMARIN_OPENCV_IMGPROC AND VELMARIN_OPENCV_CORE)
    velmarin_benchmark(bench_videoframes SOURCES ${CMAKE_CURRENT_LIST_DIR}/VideoFramesBenchmark.cpp
        LINKS VelmarinVideoWidget VelmarinBenchAllocations ${VELMARIN_OPENCV_IMGPROC} ${VELMARIN_OPENCV_CORE})
    target_include_directories(bench_videoframes SYSTEM PRIVATE ${VELMARIN_OPENCV_INCLUDE})
else()
    message(STATUS "bench_videoframes is not built: install libopencv-imgproc-dev")
endif()
