# A page's text box of 5,000 characters refitting its font on each resize, against one layout of the
# same text in a QTextDocument.
velmarin_benchmark(bench_text_fit SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextBoxFitBenchmark.cpp LINKS VelmarinApp)
