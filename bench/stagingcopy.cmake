# Filing a 256 MB movie into the staging folder from another file system (a chunked copy on a worker
# while the main thread goes on) against QFile::copy of the same file; the link on one file system.
velmarin_benchmark(bench_staging_copy SOURCES ${CMAKE_CURRENT_LIST_DIR}/StagingCopyBenchmark.cpp
    LINKS VelmarinDisplays)
