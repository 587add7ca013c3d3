# One nearest-point answer handled by a tangent line tool (attach, tangent, opposite scan, crossing) on
# runs of 10^3 to 10^6 rows, against the slope tool's handling of the same answer.
velmarin_benchmark(bench_tangent_point SOURCES "${CMAKE_CURRENT_LIST_DIR}/TangentPointBenchmark.cpp"
    LINKS VelmarinDisplays VelmarinRepository)
