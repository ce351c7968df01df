# Builds the ZIP package of a finished build and fails unless it holds the
# program and its README.
#
#   cmake -D cpack=PATH -D config=CPackConfig.cmake -D work_dir=DIR -P zip_package_check.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${work_dir})
execute_process(
    COMMAND ${cpack} -G ZIP --config ${config} -B ${work_dir}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE log
    ERROR_VARIABLE log)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${log}")
endif()

file(GLOB packages ${work_dir}/*.zip)
list(LENGTH packages package_count)
if(NOT package_count EQUAL 1)
    message(FATAL_ERROR "expected one ZIP in ${work_dir}, found: ${packages}")
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar tf ${packages}
    OUTPUT_VARIABLE entries
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot list ${packages}")
endif()
foreach(wanted tempo_libero.exe README.md)
    string(REPLACE "." "\\." pattern ${wanted})
    if(NOT entries MATCHES "(^|/)${pattern}(\n|$)")
        message(FATAL_ERROR "${packages} lacks ${wanted}; it holds:\n${entries}")
    endif()
endforeach()
message(STATUS "${packages}:\n${entries}")
