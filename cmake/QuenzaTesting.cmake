# Every test is named test_<area>_<what>; CTest runs them offscreen with Qt's software renderer.
set(QUENZA_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software")

# A test program's own files are built to build fast (-O1 takes a test file 28% less
# time than -O2, measured on DeckItemsTest.cpp); the code under test keeps the build
# type's optimisation in its libraries.
set(QUENZA_TEST_PROGRAM_OPTIONS $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O1>)

# A test program's files stay out of batches: a program is mostly one file, which a batch
# does not make faster, and in a batch the file is an included one, so GCC checks its test
# class as a header's: a lambda in an inline slot then has linkage, and one that holds a
# fixture of an anonymous namespace warns of -Wsubobject-linkage.

# quenza_add_test(<name> SOURCES <files...> [LIBS <targets...>])
# One QtTest executable.
function(quenza_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
    target_link_libraries(${name} PRIVATE quenza_test_support Qt6::Test ${ARG_LIBS})
    target_compile_options(${name} PRIVATE ${QUENZA_TEST_PROGRAM_OPTIONS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${QUENZA_TEST_ENVIRONMENT}" TIMEOUT 300)
endfunction()

# quenza_add_quick_test(<name> SOURCES <files...> [LIBS <targets...>])
# One Qt Quick Test executable whose tst_*.qml files sit in the folder quick/ beside its sources.
# Its main sets up each engine with quenza::testing::QuickTestViews (tests/support) and runs
# them with runQuickTests(..., QUICK_TEST_SOURCE_DIR, ...).
function(quenza_add_quick_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
    target_link_libraries(${name} PRIVATE quenza_quick_test_support quenza_viewsplugin Qt6::QuickTest ${ARG_LIBS})
    target_compile_options(${name} PRIVATE ${QUENZA_TEST_PROGRAM_OPTIONS})
    target_compile_definitions(${name} PRIVATE QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/quick")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${QUENZA_TEST_ENVIRONMENT}" TIMEOUT 300)
endfunction()

# quenza_add_benchmark(<name> [CORE_MAIN] [LARGE_DATA_FILE] [QUICK_WINDOW] [LIVE_DECK_WINDOW] SOURCES <files...> [LIBS <targets...>])
# CORE_MAIN supplies a main that makes a QCoreApplication before running the benchmarks;
# LARGE_DATA_FILE the 50 MB data file of bench/support/LargeDataFile.h; QUICK_WINDOW the
# shown-and-drawn window of bench/support/BenchWindow.h; LIVE_DECK_WINDOW Quenza's UI
# half against a mock on its own thread (bench/support/LiveDeckWindow.h, MockOnThread.h).
function(quenza_add_benchmark name)
    cmake_parse_arguments(ARG "CORE_MAIN;LARGE_DATA_FILE;QUICK_WINDOW;LIVE_DECK_WINDOW" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_CORE_MAIN)
        list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/bench/support/CoreBenchmarkMain.cpp)
        list(APPEND ARG_LIBS Qt6::Core)
    endif()
    if(ARG_LARGE_DATA_FILE)
        list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/bench/support/LargeDataFile.h
                                ${PROJECT_SOURCE_DIR}/bench/support/LargeDataFile.cpp)
    endif()
    if(ARG_QUICK_WINDOW)
        list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/bench/support/BenchWindow.h
                                ${PROJECT_SOURCE_DIR}/bench/support/BenchWindow.cpp)
        list(APPEND ARG_LIBS Qt6::Quick Qt6::Test)
    endif()
    if(ARG_LIVE_DECK_WINDOW)
        list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/bench/support/LiveDeckWindow.h
                                ${PROJECT_SOURCE_DIR}/bench/support/LiveDeckWindow.cpp
                                ${PROJECT_SOURCE_DIR}/bench/support/BenchDeckFiles.h
                                ${PROJECT_SOURCE_DIR}/bench/support/BenchDeckFiles.cpp
                                ${PROJECT_SOURCE_DIR}/bench/support/MockOnThread.h
                                ${PROJECT_SOURCE_DIR}/bench/support/MockOnThread.cpp)
        list(APPEND ARG_LIBS quenza_views quenza_viewsplugin quenza_host quenza_test_support quenza_mock_vts)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench/support)
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
endfunction()
