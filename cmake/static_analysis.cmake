# clang-tidy and cppcheck over every source of the build, as tests: a
# finding fails them. The checks are in .clang-tidy; cppcheck takes the
# build's own flags from its compile commands.

option(TEMPO_LIBERO_STATIC_ANALYSIS "Test the sources with clang-tidy and cppcheck" OFF)
if(NOT TEMPO_LIBERO_STATIC_ANALYSIS)
    return()
endif()

find_program(TEMPO_LIBERO_RUN_CLANG_TIDY NAMES run-clang-tidy run-clang-tidy-14)
find_program(TEMPO_LIBERO_CPPCHECK NAMES cppcheck)

if(TEMPO_LIBERO_RUN_CLANG_TIDY)
    add_test(NAME clang_tidy COMMAND ${TEMPO_LIBERO_RUN_CLANG_TIDY} -p ${CMAKE_BINARY_DIR}
                                     -quiet -j 2)
    # A minute or two of work, far more than any other test.
    set_tests_properties(clang_tidy PROPERTIES TIMEOUT 900)
else()
    message(WARNING "run-clang-tidy not found: the sources are not checked with clang-tidy")
endif()

if(TEMPO_LIBERO_CPPCHECK)
    set(cppcheck_work ${CMAKE_BINARY_DIR}/cppcheck)
    file(MAKE_DIRECTORY ${cppcheck_work})
    add_test(
        NAME cppcheck
        COMMAND
            ${TEMPO_LIBERO_CPPCHECK} --project=${CMAKE_BINARY_DIR}/compile_commands.json
            --cppcheck-build-dir=${cppcheck_work}
            --enable=warning,style,performance,portability,missingInclude --library=googletest
            --library=posix --std=c++20 --error-exitcode=1 --inline-suppr --quiet -j 2)
else()
    message(WARNING "cppcheck not found: the sources are not checked with cppcheck")
endif()
