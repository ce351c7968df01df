# The project's scripts as tests of the analysing build (the ci preset), as
# clang-tidy and cppcheck test its C++: shellcheck over every shell script,
# pyflakes over the Python (names undefined or unused, imports shadowed)
# and esbuild over the JavaScript, whose warnings (a key twice in an
# object, a case twice, a comparison with NaN) fail it as its errors do.
# Without a tool its test is skipped with a warning.

if(NOT TEMPO_LIBERO_STATIC_ANALYSIS)
    return()
endif()

find_program(TEMPO_LIBERO_SHELLCHECK shellcheck)
find_program(TEMPO_LIBERO_PYFLAKES NAMES pyflakes3 pyflakes)
find_program(ESBUILD_EXECUTABLE esbuild)
foreach(check "shell;TEMPO_LIBERO_SHELLCHECK;shellcheck" "python;TEMPO_LIBERO_PYFLAKES;pyflakes"
              "javascript;ESBUILD_EXECUTABLE;esbuild")
    list(GET check 0 kind)
    list(GET check 1 tool)
    list(GET check 2 name)
    if(${tool})
        add_test(NAME scripts.${name}
                 COMMAND ${CMAKE_COMMAND} -DKIND=${kind} -DTOOL=${${tool}} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                         -DBINARY_DIR=${PROJECT_BINARY_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/check_scripts.cmake)
    else()
        message(WARNING "${name} not found: the ${kind} scripts are not checked with ${name}")
    endif()
endforeach()
