# The computer-sound sensor's drain: 50 ms of 48 kHz signed 16-bit audio from the sink into the
# sensor, against converting the same bytes to doubles in a plain loop.
velmarin_benchmark(bench_computersound SOURCES ${CMAKE_CURRENT_LIST_DIR}/ComputerSoundBenchmark.cpp
    LINKS VelmarinTestHardware VelmarinBenchAllocations Qt5::Core)
