# Two video analysis displays on analysed MJPEG movies reopened with their experiment file, against the
# same experiment without them and the two movies in plain players, each up to a first frame.
velmarin_benchmark(bench_open_movie_experiment SOURCES ${CMAKE_CURRENT_LIST_DIR}/OpenMovieExperimentBenchmark.cpp
    LINKS VelmarinApp VelmarinTestVideo)
