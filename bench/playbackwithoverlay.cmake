# Ten seconds of a 640×480 MJPEG movie playing in a video analysis display with its inactive overlay
# of three tracked objects, against the same playback without an overlay: the main thread's busy time
# and the longest gap of a 50 ms poll.
velmarin_benchmark(bench_playback_with_overlay SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlaybackWithOverlayBenchmark.cpp
    LINKS VelmarinDisplays VelmarinVideoPlayer VelmarinTestVideo)
