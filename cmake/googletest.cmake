# GoogleTest for the test builds, set up in this one place. A native build
# takes the installed one. A cross build (MinGW, WebAssembly) has none
# installed for its target, and the installed one is built against
# libstdc++, which a libc++ build cannot link: these build it from the
# sources Debian ships, with the project's compiler and library, and with
# its headers kept out of our warnings.
option(TEMPO_LIBERO_GOOGLETEST_FROM_SOURCE
       "Build GoogleTest from its sources with this build's compiler and C++ library"
       ${CMAKE_CROSSCOMPILING})
if(TEMPO_LIBERO_GOOGLETEST_FROM_SOURCE)
    set(TEMPO_LIBERO_GOOGLETEST_SOURCE /usr/src/googletest
        CACHE PATH "GoogleTest sources, built with the project")
    set(BUILD_GMOCK OFF CACHE BOOL "")
    set(INSTALL_GTEST OFF CACHE BOOL "")
    # The WebAssembly build has no threads.
    if(EMSCRIPTEN)
        set(gtest_disable_pthreads ON CACHE BOOL "")
    endif()
    add_subdirectory(${TEMPO_LIBERO_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)
