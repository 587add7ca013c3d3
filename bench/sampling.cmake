# The hardware manager's data poll: four scripted interfaces, each delivering the fastest stream
# through a raw and a linear macro, against decoding the same bytes in a plain loop.
velmarin_benchmark(bench_sampling SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataPollBenchmark.cpp
    LINKS VelmarinTestHardware Qt5::Core)
