# The C++ test programs of the Windows build, run under Wine (tests/windows/wine-run, in a prefix
# under the build directory). GoogleTest is built from Debian's googletest sources, which name
# its targets GTest::gmock and GTest::gtest_main as its installed package does.
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(CMAKE_CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/tests/windows/wine-run ${CMAKE_BINARY_DIR}/wineprefix)
# The test lists are read when ctest starts, not while the build links under load, where Wine's
# first runs of a program can take longer than the usual minute.
set(SHEETGEN_TEST_DISCOVERY DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300)

# Tests of POSIX behaviour (permission bits, mounts, child processes started with fork and exec):
# the Windows programs are tested from outside by tests/windows/black-box instead.
set(SHEETGEN_POSIX_ONLY_TESTS
    ${CMAKE_CURRENT_SOURCE_DIR}/gen/atomic_file_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/gen/write_faults_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/cli/command_line_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/sheetdump_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/sheetdump_text_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/sheetcheck_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/programs_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/git_diff_test.cpp)

# Single tests that cannot run there: a symbolic link (Wine makes none), and the ISA-L stream
# inflater, which the Windows build does without.
set(SHEETGEN_TESTS_LEFT_OUT
    "ChangingDirectory.WorkbookGoneOrCutShortAfterListing:FastPathTest.TheStreamInflaterRefusesWhatLibzipWouldRefuse")
