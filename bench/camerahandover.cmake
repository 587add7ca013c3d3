# The camera's frames handed to a main thread that is blocked for 2 of 3 s, against the same run
# unblocked: the peak resident memory of both and the time a frame waits.
velmarin_benchmark(bench_camera_handover SOURCES ${CMAKE_CURRENT_LIST_DIR}/CameraHandoverBenchmark.cpp
    LINKS VelmarinVideoServices)
