# A journal snapshot's construction at 1920 x 1080 against saving the same picture, the reading of a
# journal of 200 snapshots against reading their 200 picture files, and one resize of a column of 200
# thumbnails against scaling the 200 pictures once.
velmarin_benchmark(bench_journal_snapshot_load SOURCES ${CMAKE_CURRENT_LIST_DIR}/JournalSnapshotLoadBenchmark.cpp
    LINKS VelmarinApp)
