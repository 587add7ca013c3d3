# Build conventions shared by every library, program, test, fuzzer and benchmark.

add_compile_options(-Wall -Wextra)
# Nothing replaces a function of our libraries when a program loads them, so g++ may inline and call
# directly the functions of one library, as clang does by default.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fno-semantic-interposition)
endif()
add_compile_definitions(QT_DEPRECATED_WARNINGS)
# Every program links every library it names, even one it reaches only through registrations made
# before main.
add_link_options(-Wl,--no-as-needed)
# A build links some two hundred programs and libraries: the LLVM linker does it in a fifth of the time.
option(VELMARIN_LLD "Link with ld.lld where it is installed" ON)
if(VELMARIN_LLD)
    find_program(VELMARIN_LLD_PROGRAM NAMES ld.lld)
    if(VELMARIN_LLD_PROGRAM)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# Sanitizer builds are the test builds: cheap to compile, still precise in their reports. Line tables
# are enough for a report's file and line; full debug information is for stepping in a debugger.
set(VELMARIN_DEBUG_INFO "lines" CACHE STRING "Debug information of sanitizer builds: lines or full")
set_property(CACHE VELMARIN_DEBUG_INFO PROPERTY STRINGS lines full)
set(VELMARIN_SANITIZE_OPTIMIZE "0" CACHE STRING "Optimisation level of sanitizer builds (0 or 1)")
if(NOT VELMARIN_SANITIZE STREQUAL "none")
    add_compile_options(-O${VELMARIN_SANITIZE_OPTIMIZE} -fno-omit-frame-pointer)
    if(VELMARIN_DEBUG_INFO STREQUAL "full")
        add_compile_options(-g)
    elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options(-gline-tables-only)
    else()
        add_compile_options(-g1)
    endif()
endif()
if(VELMARIN_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
elseif(VELMARIN_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread)
    add_link_options(-fsanitize=thread)
endif()

# Libraries and tests compile in batches of sources (one compiler run per batch): the fixed cost of a
# compiler run, mostly the Qt and test headers, is then paid once per batch instead of once per file.
option(VELMARIN_UNITY "Compile libraries and tests in batches of sources" ON)
set(VELMARIN_UNITY_BATCH 16 CACHE STRING "Sources per batch of a unity build")

# Batches the sources of a target; a source that includes X11 headers compiles alone, since their macros
# (None, Bool, Status...) break the Qt headers of the sources after it.
function(velmarin_batch_sources target)
    if(NOT VELMARIN_UNITY)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMARIN_UNITY_BATCH})
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
        if(source MATCHES "\\.cpp$")
            file(STRINGS "${source}" x11 LIMIT_COUNT 1 REGEX "^#include <X11/")
            if(x11)
                set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endif()
    endforeach()
endfunction()

# Fuzzing sees only the code that carries coverage counters: every library is instrumented, and
# only the fuzz programs link the fuzzer's own main (velmarin_fuzzer).
if(VELMARIN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "VELMARIN_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
    endif()
    # The functions left without counters (fuzz/coverage-ignorelist.txt). The list's digest goes into
    # every command line, so that a changed list rebuilds, in ninja and in the compiler cache.
    set(ignorelist "${PROJECT_SOURCE_DIR}/fuzz/coverage-ignorelist.txt")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ignorelist}")
    file(SHA1 "${ignorelist}" ignorelist_digest)
    add_compile_options(-fsanitize=fuzzer-no-link "-fsanitize-coverage-ignorelist=${ignorelist}"
        -DVELMARIN_COVERAGE_IGNORELIST=${ignorelist_digest})
    add_link_options(-fsanitize=fuzzer-no-link)
endif()

set(VELMARIN_PCH_HEADERS <QtCore/QObject> <QtCore/QString> <QtCore/QList> <QtCore/QVector>
    <QtCore/QMap> <QtCore/QHash> <QtCore/QStringList> <QtCore/QDebug> <memory> <vector> <string>
    <functional> <mutex>)
# Headers outside Qt Core that change with macros of other Qt modules (QTest) stay out: a program sees
# them as its own modules make them.
set(VELMARIN_TEST_PCH_HEADERS ${VELMARIN_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# One precompiled header for every library and one for every test program, each made once by a target
# of its own. The compiler takes a precompiled header only where it was made with the same code
# generation flags (position independence) and no macro its user lacks, so each holder links just
# Qt Core and compiles as position independent as its users.
function(velmarin_shared_pch holder)
    if(TARGET ${holder})
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "HEADERS;LINKS;OPTIONS" ${ARGN})
    add_library(${holder} OBJECT "${PROJECT_SOURCE_DIR}/cmake/PchHolder.cpp")
    target_link_libraries(${holder} PRIVATE Qt5::Core ${ARG_LINKS})
    target_compile_options(${holder} PRIVATE ${ARG_OPTIONS})
    target_precompile_headers(${holder} PRIVATE ${ARG_HEADERS})
endfunction()

function(velmarin_use_pch target)
    cmake_parse_arguments(ARG "TEST;BENCHMARK" "" "" ${ARGN})
    if(ARG_TEST)
        # Test programs are position independent executables.
        velmarin_shared_pch(VelmarinTestPch HEADERS ${VELMARIN_TEST_PCH_HEADERS}
            LINKS GTest::gtest GTest::gmock OPTIONS ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
        set_target_properties(VelmarinTestPch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
        target_precompile_headers(${target} REUSE_FROM VelmarinTestPch)
    elseif(ARG_BENCHMARK)
        velmarin_shared_pch(VelmarinBenchPch HEADERS ${VELMARIN_PCH_HEADERS} <benchmark/benchmark.h>
            LINKS benchmark::benchmark OPTIONS ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
        set_target_properties(VelmarinBenchPch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
        target_precompile_headers(${target} REUSE_FROM VelmarinBenchPch)
    else()
        velmarin_shared_pch(VelmarinLibraryPch HEADERS ${VELMARIN_PCH_HEADERS})
        target_precompile_headers(${target} REUSE_FROM VelmarinLibraryPch)
    endif()
endfunction()

# What every test program and corpus replay runs with: sanitizers stop at the first finding.
set(VELMARIN_TEST_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp")

# velmarin_library(NAME FOLDER folder [EXCLUDE subfolders...] [LINKS targets...])
# velmarin_library(NAME FOLDERS folders... [EXCLUDE subfolders...] [LINKS targets...])
# One shared library per subsystem folder (or per group of folders that call each other), made of
# every source below the folders except their sub-folders named under EXCLUDE (which form targets of
# their own). A folder that does not exist yet joins when it appears. Shared libraries keep every
# object file, so registrations made before main survive linking.
function(velmarin_library name)
    cmake_parse_arguments(ARG "" "FOLDER" "FOLDERS;LINKS;EXCLUDE" ${ARGN})
    set(sources)
    foreach(folder ${ARG_FOLDER} ${ARG_FOLDERS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*.h")
        foreach(sub ${ARG_EXCLUDE})
            list(FILTER found EXCLUDE REGEX "/${folder}/${sub}/")
        endforeach()
        list(APPEND sources ${found})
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
    velmarin_use_pch(${name})
    velmarin_batch_sources(${name})
endfunction()

# velmarin_test(NAME FOLDER folder [ONLY subfolders...] [EXCLUDE subfolders...] [LINKS targets...]
#               [LABELS labels...] [GUI | OWN_APPLICATION])
# One test program per mirrored source folder (or per group of its sub-folders), run by CTest as one
# process: its cases share the process, each program has its own temporary profile (TestMain). GUI
# tests get a QApplication (offscreen), the others a QCoreApplication; with OWN_APPLICATION each case
# makes the program's application object in the GUI profile. Tests labelled "thread" also run under
# ThreadSanitizer (VELMARIN_TSAN=1 scripts/test).
function(velmarin_test name)
    cmake_parse_arguments(ARG "GUI;OWN_APPLICATION" "FOLDER" "LINKS;LABELS;ONLY;EXCLUDE" ${ARGN})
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
    if(ARG_OWN_APPLICATION)
        target_link_libraries(${name} PRIVATE VelmarinTestMainOwnApplication)
    elseif(ARG_GUI)
        target_link_libraries(${name} PRIVATE VelmarinTestMainGui)
    else()
        target_link_libraries(${name} PRIVATE VelmarinTestMain)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock Qt5::Test)
    velmarin_use_pch(${name} TEST)
    velmarin_batch_sources(${name})
    add_test(NAME ${name} COMMAND ${name})
    set(labels unit ${ARG_LABELS})
    set_tests_properties(${name} PROPERTIES
        LABELS "${labels}"
        TIMEOUT 600
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;${VELMARIN_TEST_ENVIRONMENT};VELMARIN_TEST_FIXTURES=${PROJECT_SOURCE_DIR}/tests/${ARG_FOLDER}/fixtures;VELMARIN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# velmarin_benchmark(NAME SOURCES files... [LINKS targets...])
function(velmarin_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark benchmark::benchmark_main)
    # A benchmark declares no Qt object of its own: no moc run for each of its two hundred programs.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench/bin"
        AUTOMOC OFF)
    # Each benchmark is one program of one source: the headers they share are parsed once.
    velmarin_use_pch(${name} BENCHMARK)
endfunction()

# velmarin_fuzzer(NAME SOURCE file [GUI] [LINKS targets...])
# A libFuzzer target when VELMARIN_FUZZ is on; always a replay program that CTest runs over the
# target's corpus in fuzz/corpus/NAME.
function(velmarin_fuzzer name)
    cmake_parse_arguments(ARG "GUI" "SOURCE" "LINKS" ${ARGN})
    # Both programs make the same application object before the first input (fuzz/FuzzApplication.h):
    # the widgets' one with GUI, else the GUI one.
    if(VELMARIN_FUZZ)
        set(program fuzz_${name})
        add_executable(${program} ${ARG_SOURCE} "${PROJECT_SOURCE_DIR}/fuzz/FuzzInitialize.cpp"
            "${PROJECT_SOURCE_DIR}/fuzz/QuietMessages.cpp")
        target_compile_options(${program} PRIVATE -fsanitize=fuzzer)
        target_link_options(${program} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(${program} PRIVATE ${ARG_LINKS} Qt5::Gui)
    else()
        # The replays' common main is compiled once for each kind of application object, not once a
        # replay.
        set(main velmarin_replay_main)
        if(ARG_GUI)
            set(main velmarin_replay_main_gui)
        endif()
        if(NOT TARGET ${main})
            add_library(${main} OBJECT "${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp"
                "${PROJECT_SOURCE_DIR}/fuzz/QuietMessages.cpp")
            # The replay looks into the staging folder through the core library after every input.
            target_link_libraries(${main} PUBLIC VelmarinCore Qt5::Gui)
            if(ARG_GUI)
                target_compile_definitions(${main} PRIVATE VELMARIN_FUZZ_GUI)
                target_link_libraries(${main} PUBLIC Qt5::Widgets)
            endif()
        endif()
        set(program replay_${name})
        add_executable(${program} ${ARG_SOURCE})
        target_link_libraries(${program} PRIVATE ${main} ${ARG_LINKS})
    endif()
    if(ARG_GUI)
        target_compile_definitions(${program} PRIVATE VELMARIN_FUZZ_GUI)
        target_link_libraries(${program} PRIVATE Qt5::Widgets)
    endif()
    if(NOT VELMARIN_FUZZ)
        add_test(NAME fuzz_replay_${name}
            COMMAND replay_${name} "${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}")
        set_tests_properties(fuzz_replay_${name} PROPERTIES
            LABELS fuzz
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=allocator_may_return_null=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    endif()
endfunction()
