# A graph pane's product render set following fifty runs recorded at 10 Hz, against making the same
# fifty bundles and bare renderers: the ratio is what choosing and preparing a renderer adds per run.
velmarin_benchmark(bench_product_render_set SOURCES "${CMAKE_CURRENT_LIST_DIR}/ProductRenderSetBenchmark.cpp"
    LINKS VelmarinApp)
