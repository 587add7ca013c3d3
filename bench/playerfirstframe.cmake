# The movie box's Qt Multimedia player on 10 s 1280×720 movies (MJPEG in AVI, H.264 in MP4): from a
# new source to its first frame shown paused at 0, against GStreamer's own decoder reaching its first
# buffer; a frame step to its new picture against decoding one frame.
velmarin_benchmark(bench_player_first_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlayerFirstFrameBenchmark.cpp
    LINKS VelmarinVideoPlayer VelmarinTestVideo)
