# GoogleTest for the test builds, set up in this one place. A native build
# takes the installed one; a cross build (MinGW, WebAssembly) has none
# installed for its target and builds it from the sources Debian ships,
# with its headers kept out of our warnings.
if(CMAKE_CROSSCOMPILING)
    set(TEMPO_LIBERO_GOOGLETEST_SOURCE /usr/src/googletest
        CACHE PATH "GoogleTest sources for a cross build")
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
