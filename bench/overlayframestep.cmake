# Each movie frame handed to the analysis overlay with its default tools, against making the frame's
# picture alone.
velmarin_benchmark(bench_overlay_frame_step SOURCES ${CMAKE_CURRENT_LIST_DIR}/OverlayFrameStepBenchmark.cpp
    LINKS VelmarinVideoAnalysis)
