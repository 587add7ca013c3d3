# The camera's live 1280x720 preview painted into its video box (on a virtual display of its own when
# Xvfb is there) against the same camera pipeline into a fake sink, and one plain convert and draw.
velmarin_benchmark(bench_camerapreview SOURCES ${CMAKE_CURRENT_LIST_DIR}/CameraPreviewBenchmark.cpp
    LINKS VelmarinTestVideo VelmarinVideoWidget)
