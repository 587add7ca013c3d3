velmarin_benchmark(bench_usb SOURCES ${CMAKE_CURRENT_LIST_DIR}/UsbQueueBenchmark.cpp
    LINKS VelmarinUsbSimulator VelmarinTestClock)
