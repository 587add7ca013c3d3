# A 10 kHz sensor recorded through the experiment controller and the hardware manager for 1000 s of
# test time, against appending the same blocks to a data set.
velmarin_benchmark(bench_controller_recording SOURCES ${CMAKE_CURRENT_LIST_DIR}/ControllerRecordingBenchmark.cpp
    LINKS VelmarinExperimentControl VelmarinTestHardware)
