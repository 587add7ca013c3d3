# Making the preferences object and reading every preference, against plain reads of the same INI file.
velmarin_benchmark(bench_preferences SOURCES ${CMAKE_CURRENT_LIST_DIR}/PreferencesBenchmark.cpp
    LINKS VelmarinApp)
