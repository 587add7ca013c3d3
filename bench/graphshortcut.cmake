# The size shortcut of a graph pane with 50 runs (one undo macro of 51 commands) against setting the 51
# sizes directly: the ratio is the cost of undo.
velmarin_benchmark(bench_graph_shortcut SOURCES "${CMAKE_CURRENT_LIST_DIR}/GraphShortcutBenchmark.cpp"
    LINKS VelmarinApp)
