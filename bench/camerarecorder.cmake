# Opening a camera with the camera recorder (made, connected, its pipeline run to the first negotiated
# caps) over the test sources, against a bare test picture into a fake sink brought to its first caps.
velmarin_benchmark(bench_camerarecorder SOURCES ${CMAKE_CURRENT_LIST_DIR}/CameraRecorderBenchmark.cpp
    LINKS VelmarinTestVideo)
