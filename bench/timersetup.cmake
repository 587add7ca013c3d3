# Attaching two gate adapters with eight photogate timers over the hardware manager, with a timer set-up
# model alive, against the same attach without one; and the valid timers of a chosen gate pair alone.
velmarin_benchmark(bench_timer_setup SOURCES ${CMAKE_CURRENT_LIST_DIR}/TimerSetupBenchmark.cpp
    LINKS VelmarinApp VelmarinTestHardware)
add_dependencies(bench_timer_setup VelmarinResources)
target_compile_definitions(bench_timer_setup PRIVATE VELMARIN_BENCH_RESOURCE_DIR="${CMAKE_BINARY_DIR}/bin")
