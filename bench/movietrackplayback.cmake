# A 640×480, 30 fps MJPEG movie playing in a video analysis display with a tracked object of 60
# points active on its overlay, main-thread time per shown frame; against the same frames decoded by
# the player's frame source, converted by its converter and painted with a plain QPainter.
velmarin_benchmark(bench_movie_track_playback SOURCES ${CMAKE_CURRENT_LIST_DIR}/MovieTrackPlaybackBenchmark.cpp
    LINKS VelmarinDisplays VelmarinVideoPlayer VelmarinVideoAnalysis VelmarinTestVideo)
