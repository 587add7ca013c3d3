# A step of the scope's trigger arrow dragged at 1000 points per trace against as many evaluations of the
# level axis's value-to-pixel mapping.
velmarin_benchmark(bench_scope_trigger_drag SOURCES "${CMAKE_CURRENT_LIST_DIR}/ScopeTriggerDragBenchmark.cpp"
    LINKS VelmarinDisplays VelmarinRepository)
