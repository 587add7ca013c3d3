# Key presses in a scale-to-fit text edit holding 2,000 characters, each followed by a repaint, against
# one layout of the same text in a QTextDocument, with the slowest key's time.
velmarin_benchmark(bench_text_edit_fit SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextEditFitBenchmark.cpp LINKS VelmarinGui)
