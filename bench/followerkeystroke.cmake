# One keystroke in a text entry of 5,000 characters with ten followers, against one setHtml of the same
# text.
velmarin_benchmark(bench_follower_keystroke SOURCES ${CMAKE_CURRENT_LIST_DIR}/FollowerKeystrokeBenchmark.cpp
    LINKS VelmarinApp)
