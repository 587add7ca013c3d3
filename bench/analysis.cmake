# The frame-exact movie player of video analysis on a 1280×720 MPEG-4 movie with B-frames: 300 frame
# steps with a paint each against FFmpeg, libswscale and QPainter alone; 100 frame-exact seeks
# against FFmpeg's key-frame seek and decoding forward.
velmarin_benchmark(bench_analysis_step SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnalysisStepBenchmark.cpp
    LINKS VelmarinVideoPlayer VelmarinTestVideo)
velmarin_benchmark(bench_analysis_seek SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnalysisSeekBenchmark.cpp
    LINKS VelmarinVideoPlayer VelmarinTestVideo)
