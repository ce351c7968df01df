# The coverage build: every test counted by gcov, then a report of the
# program's own sources written by Debian's gcovr. It has no threshold: it
# shows what no test reaches.

option(TEMPO_LIBERO_COVERAGE "Count with gcov what the tests run, and report it" OFF)
if(NOT TEMPO_LIBERO_COVERAGE)
    return()
endif()

find_program(GCOVR_EXECUTABLE gcovr REQUIRED)
set(coverage_script ${CMAKE_CURRENT_LIST_DIR}/coverage_report.cmake)

# Counts add up from run to run, and those of an earlier build would show
# lines that no test of this one reaches: every build starts from none.
add_custom_target(
    coverage_counts_reset ALL
    COMMAND ${CMAKE_COMMAND} -D action=reset -D build_dir=${PROJECT_BINARY_DIR} -P
            ${coverage_script}
    COMMENT "Dropping the coverage counts of earlier runs")

# The coverage workflow runs it in a step of its own, after every other test.
add_test(NAME coverage_report
         COMMAND ${CMAKE_COMMAND} -D action=report -D gcovr=${GCOVR_EXECUTABLE}
                 -D source_dir=${PROJECT_SOURCE_DIR} -D build_dir=${PROJECT_BINARY_DIR} -P
                 ${coverage_script})
