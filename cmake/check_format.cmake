# Fails when a C or C++ source of the project differs from .clang-format.
# Run as a script: cmake -DCLANG_FORMAT=... -DSOURCE_DIR=... -DBINARY_DIR=...
# -P check_format.cmake. The sources are listed when it runs, so a new file
# is checked without configuring again.

# Policies of 3.25: the search below must not follow links out of the tree
# (a Wine prefix links to the whole file system).
cmake_minimum_required(VERSION 3.25)

file(
    GLOB_RECURSE sources
    LIST_DIRECTORIES false
    RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/*.c"
    "${SOURCE_DIR}/*.cpp"
    "${SOURCE_DIR}/*.h"
    "${SOURCE_DIR}/*.hpp")

# Build trees, hidden directories and the packages npm puts beside the
# page hold nothing of the project's own.
file(RELATIVE_PATH binary_dir "${SOURCE_DIR}" "${BINARY_DIR}")
set(checked)
foreach(source IN LISTS sources)
    if(NOT source MATCHES "^(build/|web/node_modules/|\\.)")
        cmake_path(IS_PREFIX binary_dir "${source}" NORMALIZE in_binary_dir)
        if(NOT in_binary_dir)
            list(APPEND checked "${source}")
        endif()
    endif()
endforeach()
if(NOT checked)
    message(FATAL_ERROR "no C or C++ sources found under ${SOURCE_DIR}")
endif()

execute_process(
    COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${checked}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "sources above differ from .clang-format: run clang-format -i on them")
endif()
list(LENGTH checked count)
message(STATUS "${count} sources follow .clang-format")
