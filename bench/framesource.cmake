# Every frame of a 1280×720 MPEG-4 movie with B-frames through the movie frame source, against the
# plain FFmpeg decode loop of the same file.
velmarin_benchmark(bench_frame_source SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameSourceBenchmark.cpp
    LINKS VelmarinTestVideo)
