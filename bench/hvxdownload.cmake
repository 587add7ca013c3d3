# Downloading a 64 MiB experiment from the simulated handheld against the raw block requests over the
# same bytes.
velmarin_benchmark(bench_hvx_download SOURCES ${CMAKE_CURRENT_LIST_DIR}/HvxDownloadBenchmark.cpp
    LINKS VelmarinHardware VelmarinUsbSimulator)
