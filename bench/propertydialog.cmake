# A split button property panel opened on a line graph's plot area until its first paint, against the
# same properties fed to the managers and shown without metadata or controller.
velmarin_benchmark(bench_property_dialog SOURCES "${CMAKE_CURRENT_LIST_DIR}/PropertyDialogBenchmark.cpp"
    LINKS VelmarinApp VelmarinPropertyUi)
