# From process start to the end of the main window's start-up timer, against a bare main-window
# program with the same Qt modules; and the started program opening the sample experiment. The two
# programs lie beside the resources, which the first reads.
add_executable(startup_child_velmarin ${CMAKE_CURRENT_LIST_DIR}/StartupChild.cpp)
target_link_libraries(startup_child_velmarin PRIVATE VelmarinApp)
add_dependencies(startup_child_velmarin VelmarinResources)
add_executable(startup_child_bare ${CMAKE_CURRENT_LIST_DIR}/StartupChild.cpp)
target_compile_definitions(startup_child_bare PRIVATE VELMARIN_BARE_STARTUP)
target_link_libraries(startup_child_bare PRIVATE Qt5::Widgets Qt5::Xml Qt5::PrintSupport)
velmarin_benchmark(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupBenchmark.cpp LINKS VelmarinCore)
target_compile_definitions(bench_startup PRIVATE VELMARIN_STARTUP_PROGRAM="$<TARGET_FILE:startup_child_velmarin>"
    VELMARIN_BARE_STARTUP_PROGRAM="$<TARGET_FILE:startup_child_bare>"
    VELMARIN_SAMPLE_EXPERIMENT="${PROJECT_SOURCE_DIR}/resources/Experiments/Sample.vlm")
add_dependencies(bench_startup startup_child_velmarin startup_child_bare)
