# Fifty annotations on one plot area following twenty range changes of its horizontal axis, against the
# same changes heard by fifty customers that do nothing.
velmarin_benchmark(bench_smart_tool_follow SOURCES "${CMAKE_CURRENT_LIST_DIR}/SmartToolFollowBenchmark.cpp"
    LINKS VelmarinGui)
