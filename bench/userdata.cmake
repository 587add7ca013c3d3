# User-entered data: the automatic decimals' full rescan against one parse of the same texts; opening
# rows saved under another decimal separator against the same rows without; a million rows carried as a
# multi-transport and written back against Base64 of the same bytes.
velmarin_benchmark(bench_user_data SOURCES ${CMAKE_CURRENT_LIST_DIR}/UserDataBenchmark.cpp LINKS VelmarinRepository)
