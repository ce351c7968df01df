# Unpacks the web page's ZIP into OUTPUT, its one folder's files at the
# top, nothing else beside them, then touches STAMP:
#
#   cmake -D zip=FILE -D output=DIR -D stamp=FILE -P unpack_page.cmake

cmake_minimum_required(VERSION 3.25)

set(scratch "${output}.unpacking")
file(REMOVE_RECURSE "${scratch}" "${output}")
file(MAKE_DIRECTORY "${scratch}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${zip}" WORKING_DIRECTORY "${scratch}"
                COMMAND_ERROR_IS_FATAL ANY)
file(GLOB folders LIST_DIRECTORIES true "${scratch}/*")
list(LENGTH folders count)
if(NOT count EQUAL 1 OR NOT IS_DIRECTORY "${folders}")
    message(FATAL_ERROR "${zip} holds ${folders}, not one folder")
endif()
file(RENAME "${folders}" "${output}")
file(REMOVE_RECURSE "${scratch}")
file(TOUCH "${stamp}")
