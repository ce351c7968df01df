# The coverage build's two chores.
#
#   cmake -D action=reset -D build_dir=DIR -P coverage_report.cmake
#       removes the counts of earlier runs;
#   cmake -D action=report -D gcovr=PATH -D source_dir=DIR -D build_dir=DIR
#         -P coverage_report.cmake
#       writes DIR/coverage/index.html, one page per source file, and prints
#       one line with the figures, also kept in DIR/coverage/summary.txt.

cmake_minimum_required(VERSION 3.25)

if(action STREQUAL "reset")
    file(GLOB_RECURSE counts ${build_dir}/*.gcda)
    if(counts)
        file(REMOVE ${counts})
    endif()
    return()
endif()

set(report_dir ${build_dir}/coverage)
file(REMOVE_RECURSE ${report_dir})
file(MAKE_DIRECTORY ${report_dir})
# Only the program's sources; the tests and the fuzz targets run whole by
# design. Branches the compiler adds for exceptions are not the program's,
# and CMake's probe of the compiler is none of its sources. The counts are
# looked for in this build alone: other builds beside it hold links out of
# the tree (a Wine prefix's drive Z: is the whole file system).
execute_process(
    COMMAND ${gcovr} --root ${source_dir} --object-directory ${build_dir} --filter console/
            --filter result_text/ --filter time_calc/ --filter page/ --exclude-unreachable-branches
            --exclude-throw-branches --exclude-directories ".*/CMakeFiles/[0-9][^/]*"
            --html-details ${report_dir}/index.html --json-summary ${report_dir}/summary.json
            ${build_dir}
    WORKING_DIRECTORY ${source_dir}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gcovr failed with ${status}")
endif()

file(READ ${report_dir}/summary.json summary)
set(line "coverage:")
foreach(kind line function branch)
    string(JSON covered GET "${summary}" ${kind}_covered)
    string(JSON total GET "${summary}" ${kind}_total)
    # Tenths of a percent, in integers: the JSON's floats print unrounded.
    set(divisor ${total})
    if(total EQUAL 0)
        set(divisor 1)
    endif()
    math(EXPR tenths "${covered} * 1000 / ${divisor}")
    math(EXPR whole "${tenths} / 10")
    math(EXPR tenth "${tenths} % 10")
    if(kind STREQUAL "branch")
        set(kind branche)
    endif()
    string(APPEND line " ${kind}s ${whole}.${tenth}% (${covered}/${total})")
endforeach()
string(APPEND line " -- ${report_dir}/index.html")
file(WRITE ${report_dir}/summary.txt "${line}\n")
message("${line}")
