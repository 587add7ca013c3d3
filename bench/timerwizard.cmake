# Opening an existing timer in the timer set-up wizard, which walks its pages to the name page, with
# twenty timers on eight timing ports, against initialising and entering the same pages once each.
velmarin_benchmark(bench_timer_wizard SOURCES ${CMAKE_CURRENT_LIST_DIR}/TimerWizardBenchmark.cpp
    LINKS VelmarinApp VelmarinTestHardware)
add_dependencies(bench_timer_wizard VelmarinResources)
target_compile_definitions(bench_timer_wizard PRIVATE VELMARIN_BENCH_RESOURCE_DIR="${CMAKE_BINARY_DIR}/bin")
