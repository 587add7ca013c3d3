# Writing a large Bluetooth LE chip image and a RAM-staged interface image into simulated devices,
# counted in requests of 1 ms each, against the request count the chunk sizes call for.
velmarin_benchmark(bench_firmware_transfer SOURCES ${CMAKE_CURRENT_LIST_DIR}/FirmwareTransferBenchmark.cpp
    LINKS VelmarinFirmware VelmarinUsbSimulator VelmarinTestClock)
