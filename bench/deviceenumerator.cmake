# The device enumerator's start-up (construction, first listing, the udev monitor armed) with the
# system's devices and with four scripted ones, against Qt Multimedia's own list calls.
velmarin_benchmark(bench_deviceenumerator SOURCES ${CMAKE_CURRENT_LIST_DIR}/DeviceEnumeratorBenchmark.cpp
    LINKS VelmarinTestVideo)
