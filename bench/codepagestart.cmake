# From the code tool's page host being made to the tool's LanguageLoaded, against a plain web view
# loading a minimal page with the same editor scripts that makes an empty workspace.
find_package(Qt5 5.15 REQUIRED COMPONENTS WebEngineWidgets)
velmarin_benchmark(bench_code_page_start SOURCES ${CMAKE_CURRENT_LIST_DIR}/CodePageStartBenchmark.cpp
    LINKS VelmarinApp Qt5::WebEngineWidgets)
target_compile_definitions(bench_code_page_start PRIVATE
    VELMARIN_CODE_PAGE_FOLDER="${CMAKE_BINARY_DIR}/bin/www"
    VELMARIN_RESOURCE_FOLDER="${CMAKE_BINARY_DIR}/bin/Resources")
add_dependencies(bench_code_page_start VelmarinCodePage)
