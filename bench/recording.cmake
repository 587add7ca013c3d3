# A ten-minute recording of eight channels at 10 kHz on the test clock: the work of each poll.
velmarin_benchmark(bench_recording SOURCES ${CMAKE_CURRENT_LIST_DIR}/RecordingBenchmark.cpp
    LINKS VelmarinData VelmarinTestClock)
