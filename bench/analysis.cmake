# The frame-exact movie player of video analysis on a 1280×720 MPEG-4 movie with B-frames: 300 frame
# steps with a paint each against FFmpeg, libswscale and QPainter alone; 100 frame-exact seeks
# against FFmpeg's key-frame seek and decoding forward.
velmarin_benchmark(bench_analysis_step SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnalysisStepBenchmark.cpp
    LINKS VelmarinVideoPlayer VelmarinTestVideo)
velmarin_benchmark(bench_analysis_seek SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnalysisSeekBenchmark.cpp
    LINKS VelmarinVideoPlayer VelmarinTestVideo)
# The default movie player's switch from Qt Multimedia to the analysis player with a movie at 2.0 s
# against a cold open of it by the analysis player alone.
velmarin_benchmark(bench_player_switch SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlayerSwitchBenchmark.cpp
    LINKS VelmarinVideoPlayer VelmarinTestVideo)
