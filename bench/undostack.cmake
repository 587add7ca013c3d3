# A push on the application's undo stack, with its log line, against QUndoStack::push alone.
velmarin_benchmark(bench_undostack SOURCES ${CMAKE_CURRENT_LIST_DIR}/UndoStackBenchmark.cpp LINKS VelmarinGui)
