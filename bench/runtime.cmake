velmarin_benchmark(bench_runtime
    SOURCES RuntimeEventBench.cpp RuntimeMessageQueueBench.cpp RuntimeClockBench.cpp
    LINKS VelmarinCore)
