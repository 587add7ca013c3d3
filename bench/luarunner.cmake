# A block program's loop under the runner's count hook against a plain state, and its user-entered
# writes against blocking queued calls of an empty slot.
velmarin_benchmark(bench_luarunner SOURCES "${CMAKE_CURRENT_LIST_DIR}/LuaRunnerBenchmark.cpp" LINKS VelmarinCodeRunner)
