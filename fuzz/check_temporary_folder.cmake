# Runs one corpus replay with an empty temporary folder of its own and no XDG_RUNTIME_DIR, as CTest runs
# them outside a session, and fails when the replay fails or leaves anything in that folder: neither
# Qt's runtime folder shared by all of the user's programs nor the replay's own.
# cmake -DREPLAY=program -DCORPUS=folder -DFOLDER=empty-folder-to-make -P check_temporary_folder.cmake
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=XDG_RUNTIME_DIR "TMPDIR=${FOLDER}"
    "${REPLAY}" "${CORPUS}" RESULT_VARIABLE result)
file(GLOB left LIST_DIRECTORIES true "${FOLDER}/*" "${FOLDER}/.*")
file(REMOVE_RECURSE "${FOLDER}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${REPLAY} ended with ${result}")
endif()
if(left)
    message(FATAL_ERROR "${REPLAY} left in its temporary folder: ${left}")
endif()
