# Four analog meters blinking out of range for 5 s on the test clock, against the same meters in range;
# and the label layout of the four meter styles at radii of 50 to 800 pixels, against one pass each.
velmarin_benchmark(bench_meter_blink SOURCES ${CMAKE_CURRENT_LIST_DIR}/MeterBlinkBenchmark.cpp
    LINKS VelmarinGui VelmarinTestClock)
velmarin_benchmark(bench_meter_labels SOURCES ${CMAKE_CURRENT_LIST_DIR}/MeterLabelsBenchmark.cpp
    LINKS VelmarinGui)
