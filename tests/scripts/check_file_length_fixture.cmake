# Lays out sources at and over the length limit in FOLDER, a folder of no git checkout, and runs the check
# (CHECK, on PYTHON) over them: it names the two long sources and fails; the source of 1,000 lines, the
# one in a build folder and the long text are not named.
file(REMOVE_RECURSE "${FOLDER}")
string(REPEAT "x\n" 1000 thousand)
file(WRITE "${FOLDER}/Exact.cpp" "${thousand}")
file(WRITE "${FOLDER}/Long.cpp" "${thousand}x\n")
# The last line has no line end and still counts.
file(WRITE "${FOLDER}/sub/Long.h" "${thousand}x")
file(WRITE "${FOLDER}/build/Built.cpp" "${thousand}x\n")
file(WRITE "${FOLDER}/Notes.txt" "${thousand}x\n")
execute_process(COMMAND "${PYTHON}" "${CHECK}" "${FOLDER}" RESULT_VARIABLE result OUTPUT_VARIABLE output)
set(expected "Long.cpp: 1001 lines, over 1000: split it along its seams
sub/Long.h: 1001 lines, over 1000: split it along its seams
")
if(NOT result EQUAL 1 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "the length check gave ${result} and wrote:\n${output}\ninstead of 1 and:\n${expected}")
endif()
file(REMOVE_RECURSE "${FOLDER}")
