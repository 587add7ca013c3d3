# A file-open shaped run of the progress dialog with its bar's sleeps on the real time source, against the
# same on the test clock.
velmarin_benchmark(bench_progressdialog SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgressDialogBenchmark.cpp
    LINKS VelmarinGui VelmarinTestClock)
