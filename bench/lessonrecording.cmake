# A lesson's recording with a typed calculation on its page (a graph of the sensor and one of the
# calculation, the calculation's digits, a table of both): the processor time per second of recording
# over the run's first and last 10^6 rows, the memory a row takes, the longest main-thread step and
# the statistics passes' failed reads, at 10^6 and 10^7 rows of 11,025 Hz on the test clock.
velmarin_benchmark(bench_lesson_recording SOURCES ${CMAKE_CURRENT_LIST_DIR}/LessonRecordingBenchmark.cpp
    LINKS VelmarinApp VelmarinTestClock)
