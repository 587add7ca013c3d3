# Fitted curves drawn by the curve-fit renderers to a complete curve, against uniform sampling at two
# samples per pixel drawn as one polyline.
velmarin_benchmark(bench_curve_renderer SOURCES "${CMAKE_CURRENT_LIST_DIR}/CurveRendererBenchmark.cpp"
    LINKS VelmarinGui)
