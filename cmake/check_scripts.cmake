# Fails when a checker finds fault with the project's scripts of one kind:
# shell (shellcheck), python (pyflakes) or javascript (esbuild, whose
# warnings fail it as its errors do). Run as a script: cmake -DKIND=...
# -DTOOL=... -DSOURCE_DIR=... -DBINARY_DIR=... -P check_scripts.cmake. The
# scripts are listed when it runs, so a new one is checked without
# configuring again.

# Policies of 3.25: the search below must not follow links out of the tree.
cmake_minimum_required(VERSION 3.25)

# Build trees, git's files and the packages npm puts beside the page hold
# none of the project's scripts; .ci does.
file(
    GLOB top
    LIST_DIRECTORIES true
    RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/*" "${SOURCE_DIR}/.*")
set(files)
foreach(entry IN LISTS top)
    if(entry MATCHES "^(build|\\.git|\\.|\\.\\.)$")
        continue()
    endif()
    if(IS_DIRECTORY "${SOURCE_DIR}/${entry}")
        file(
            GLOB_RECURSE found
            LIST_DIRECTORIES false
            RELATIVE "${SOURCE_DIR}"
            "${SOURCE_DIR}/${entry}/*")
        list(APPEND files ${found})
    else()
        list(APPEND files "${entry}")
    endif()
endforeach()
file(RELATIVE_PATH binary_dir "${SOURCE_DIR}" "${BINARY_DIR}")

set(checked)
foreach(file IN LISTS files)
    cmake_path(IS_PREFIX binary_dir "${file}" NORMALIZE in_binary_dir)
    if(in_binary_dir OR file MATCHES "(^|/)node_modules/")
        continue()
    endif()
    cmake_path(GET file FILENAME name)
    if(KIND STREQUAL "shell")
        # A script is a shell's by its name or, without an extension, by its
        # first line.
        if(name MATCHES "\\.sh$")
            list(APPEND checked "${file}")
        elseif(NOT name MATCHES "\\.")
            file(READ "${SOURCE_DIR}/${file}" start LIMIT 64)
            if(start MATCHES "^#![^\n]*[/ ](ba|da|k)?sh[ \n]")
                list(APPEND checked "${file}")
            endif()
        endif()
    elseif(KIND STREQUAL "python" AND name MATCHES "\\.py$")
        list(APPEND checked "${file}")
    elseif(KIND STREQUAL "javascript" AND name MATCHES "\\.m?js$")
        list(APPEND checked "${file}")
    endif()
endforeach()
if(NOT checked)
    message(FATAL_ERROR "no ${KIND} scripts found under ${SOURCE_DIR}")
endif()

set(faults)
if(KIND STREQUAL "shell")
    # -x follows the files a script sources; their paths in the scripts'
    # directives are from the top of the sources.
    execute_process(
        COMMAND "${TOOL}" -x ${checked}
        WORKING_DIRECTORY "${SOURCE_DIR}"
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        set(faults "shellcheck finds fault with the scripts above")
    endif()
elseif(KIND STREQUAL "python")
    execute_process(
        COMMAND "${TOOL}" ${checked}
        WORKING_DIRECTORY "${SOURCE_DIR}"
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        set(faults "pyflakes finds fault with the scripts above")
    endif()
else()
    set(work "${BINARY_DIR}/check_scripts")
    file(MAKE_DIRECTORY "${work}")
    foreach(script IN LISTS checked)
        # A template's @name@, which the build fills in with a value, is
        # read as one.
        file(READ "${SOURCE_DIR}/${script}" text)
        string(REGEX REPLACE "([^\"'A-Za-z0-9_])@[A-Za-z0-9_]+@" "\\1null" filled "${text}")
        set(input "${SOURCE_DIR}/${script}")
        if(NOT filled STREQUAL text)
            cmake_path(GET script FILENAME name)
            set(input "${work}/${name}")
            file(WRITE "${input}" "${filled}")
        endif()
        execute_process(
            COMMAND "${TOOL}" "${input}" --log-level=warning --color=false "--outfile=${work}/output.js"
            WORKING_DIRECTORY "${SOURCE_DIR}"
            RESULT_VARIABLE result
            ERROR_VARIABLE warnings)
        if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
            message("${script}:\n${warnings}")
            list(APPEND faults "${script}")
        endif()
    endforeach()
    if(faults)
        list(JOIN faults ", " faults)
        set(faults "esbuild warns of ${faults}")
    endif()
endif()
if(faults)
    message(FATAL_ERROR "${faults}")
endif()
list(LENGTH checked count)
message(STATUS "${count} ${KIND} scripts pass")
