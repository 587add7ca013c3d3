# Making the preferences object and reading every preference, against plain reads of the same INI file.
velmarin_benchmark(bench_preferences SOURCES ${CMAKE_CURRENT_LIST_DIR}/PreferencesBenchmark.cpp
    LINKS VelmarinApp)
# Opening the preferences in the property dialog, against making and reading the preferences alone.
velmarin_benchmark(bench_preferences_dialog SOURCES ${CMAKE_CURRENT_LIST_DIR}/PreferencesDialogBenchmark.cpp
    LINKS VelmarinApp)
