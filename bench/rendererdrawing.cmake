# A long series drawn per pixel column from a block min/max summary, against one plain pass over its
# values (first redraw) and against drawing the same vertices alone (later redraws); a renderer's
# batches against one thinned pass over all rows.
velmarin_benchmark(bench_renderer_drawing SOURCES "${CMAKE_CURRENT_LIST_DIR}/RendererDrawingBenchmark.cpp"
    LINKS VelmarinGui)
