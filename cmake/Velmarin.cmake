# Build conventions shared by every library, program, test, fuzzer and benchmark.

add_compile_options(-Wall -Wextra)
add_compile_definitions(QT_DEPRECATED_WARNINGS)
# Every program links every library it names, even one it reaches only through registrations made
# before main.
add_link_options(-Wl,--no-as-needed)

if(VELMARIN_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1)
    add_link_options(-fsanitize=address,undefined)
elseif(VELMARIN_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1)
    add_link_options(-fsanitize=thread)
endif()

# Fuzzing sees only the code that carries coverage counters: every library is instrumented, and
# only the fuzz programs link the fuzzer's own main (velmarin_fuzzer).
if(VELMARIN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "VELMARIN_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
endif()

set(VELMARIN_PCH_HEADERS <QtCore/QObject> <QtCore/QString> <QtCore/QList> <QtCore/QVector>
    <QtCore/QMap> <QtCore/QHash> <QtCore/QStringList> <QtCore/QDebug> <memory> <vector> <string>
    <functional> <mutex>)

# velmarin_library(NAME FOLDER folder [EXCLUDE subfolders...] [LINKS targets...])
# One shared library per subsystem folder, made of every source below that folder except the
# sub-folders named under EXCLUDE (which form targets of their own). Shared libraries keep every
# object file, so registrations made before main survive linking.
function(velmarin_library name)
    cmake_parse_arguments(ARG "" "FOLDER" "LINKS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/${ARG_FOLDER}/*.cpp" "${PROJECT_SOURCE_DIR}/${ARG_FOLDER}/*.h")
    foreach(sub ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "/${ARG_FOLDER}/${sub}/")
    endforeach()
    if(NOT sources MATCHES "\\.cpp")
        # A subsystem without sources yet still passes on what it links.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${ARG_LINKS})
        return()
    endif()
    add_library(${name} SHARED ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    target_precompile_headers(${name} PRIVATE ${VELMARIN_PCH_HEADERS})
endfunction()

# velmarin_test(NAME FOLDER folder [ONLY subfolders...] [EXCLUDE subfolders...] [LINKS targets...]
#               [LABELS labels...] [GUI])
# One test program per mirrored source folder (or per group of its sub-folders). GUI tests get a
# QApplication (offscreen), the others a QCoreApplication. Tests labelled "thread" also run under
# ThreadSanitizer (VELMARIN_TSAN=1 scripts/test).
function(velmarin_test name)
    cmake_parse_arguments(ARG "GUI" "FOLDER" "LINKS;LABELS;ONLY;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/tests/${ARG_FOLDER}/*.cpp" "${PROJECT_SOURCE_DIR}/tests/${ARG_FOLDER}/*.h")
    if(ARG_ONLY)
        list(JOIN ARG_ONLY "|" only)
        list(FILTER sources INCLUDE REGEX "/tests/${ARG_FOLDER}/(${only})/")
    endif()
    foreach(sub ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "/tests/${ARG_FOLDER}/${sub}/")
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE VelmarinTestMainGui)
    else()
        target_link_libraries(${name} PRIVATE VelmarinTestMain)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock Qt5::Test)
    target_precompile_headers(${name} PRIVATE ${VELMARIN_PCH_HEADERS} <gtest/gtest.h>)
    set(env
        "QT_QPA_PLATFORM=offscreen"
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
        "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1"
        "VELMARIN_TEST_FIXTURES=${PROJECT_SOURCE_DIR}/tests/${ARG_FOLDER}/fixtures"
        "VELMARIN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    set(labels unit ${ARG_LABELS})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 60)
    # The discovery script splits list-valued properties into separate arguments, so the
    # environment and the labels are set on the discovered tests by a file CTest reads afterwards.
    set(properties_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
    file(WRITE "${properties_file}"
        "if(${name}_TESTS)\n"
        "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${env}\" LABELS \"${labels}\")\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties_file}")
endfunction()

# velmarin_benchmark(NAME SOURCES files... [LINKS targets...])
function(velmarin_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark benchmark::benchmark_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench/bin")
endfunction()

# velmarin_fuzzer(NAME SOURCE file [LINKS targets...])
# A libFuzzer target when VELMARIN_FUZZ is on; always a replay program that CTest runs over the
# target's corpus in fuzz/corpus/NAME.
function(velmarin_fuzzer name)
    cmake_parse_arguments(ARG "" "SOURCE" "LINKS" ${ARGN})
    if(VELMARIN_FUZZ)
        add_executable(fuzz_${name} ${ARG_SOURCE} "${PROJECT_SOURCE_DIR}/fuzz/QuietMessages.cpp")
        target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(fuzz_${name} PRIVATE ${ARG_LINKS})
    else()
        add_executable(replay_${name} ${ARG_SOURCE} "${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp"
            "${PROJECT_SOURCE_DIR}/fuzz/QuietMessages.cpp")
        # The replay looks into the staging folder through the core library after every input.
        target_link_libraries(replay_${name} PRIVATE ${ARG_LINKS} VelmarinCore)
        add_test(NAME fuzz_replay_${name}
            COMMAND replay_${name} "${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}")
        set_tests_properties(fuzz_replay_${name} PROPERTIES
            LABELS fuzz
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=allocator_may_return_null=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    endif()
endfunction()
