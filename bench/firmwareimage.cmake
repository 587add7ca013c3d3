# A firmware image loaded from an 8 MB S-record window and a 0xB0000-byte HEX file, against a plain loop
# that reads the same file line by line and turns each record's digits into bytes with fromHex.
velmarin_benchmark(bench_firmware_image_parse SOURCES ${CMAKE_CURRENT_LIST_DIR}/FirmwareImageParseBenchmark.cpp
    LINKS VelmarinFirmware)
