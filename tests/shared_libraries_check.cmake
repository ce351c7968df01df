# Fails unless the program loads no shared library beyond the C library's:
# each one more (the C++ runtime, the maths library) costs a scripted run a
# large share of its instructions at every start.
#
#   cmake -D readelf=PATH -D program=PATH -P shared_libraries_check.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(
    COMMAND ${readelf} --dynamic ${program}
    OUTPUT_VARIABLE dynamic_section
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${readelf} cannot read ${program}")
endif()

string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic_section}")
foreach(line IN LISTS needed)
    string(REGEX REPLACE "Shared library: \\[([^]]+)\\]" "\\1" library "${line}")
    list(APPEND loaded ${library})
    if(NOT library MATCHES "^(libc\\.so\\.[0-9]+|ld-linux[-a-z0-9_]*\\.so\\.[0-9]+)$")
        list(APPEND extra ${library})
    endif()
endforeach()
if(extra)
    message(FATAL_ERROR "${program} loads more than the C library: ${extra}")
endif()
message(STATUS "loads: ${loaded}")
