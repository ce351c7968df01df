# The offline page in the desktop packages, for people who would rather
# click in a page than answer in a console: the web build, run by
# emscripten inside this build as the web preset runs it, and its ZIP
# unpacked into the build's pagina folder: the very files the web ZIP
# holds. Included
# by packaging.cmake, which installs them; when the page is built, sets
# tempo_libero_page_files, the folder they are in, and
# tempo_libero_page_stamp, a file a step after the unpacking depends on.

# What the web build needs: emscripten's toolchain beside emcc (Debian's
# or an emsdk's), node for its linker, and the tools that shrink the icon.
find_program(TEMPO_LIBERO_EMCC emcc)
set(emscripten_platform_dir)
if(TEMPO_LIBERO_EMCC)
    file(REAL_PATH "${TEMPO_LIBERO_EMCC}" emcc_path)
    cmake_path(GET emcc_path PARENT_PATH emscripten_root)
    set(emscripten_platform_dir "${emscripten_root}/cmake/Modules/Platform")
endif()
find_file(
    TEMPO_LIBERO_EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
    HINTS "${emscripten_platform_dir}"
    # A cross build's root holds the target's files, not the build machine's.
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
    DOC "emscripten's CMake toolchain file, which the page's build takes")
find_program(TEMPO_LIBERO_PAGE_NODE node)
find_program(TEMPO_LIBERO_PAGE_PNGQUANT pngquant)
find_program(TEMPO_LIBERO_PAGE_ZOPFLIPNG zopflipng)
find_program(TEMPO_LIBERO_PAGE_ESBUILD esbuild)
set(page_tools_missing)
foreach(tool TEMPO_LIBERO_EMSCRIPTEN_TOOLCHAIN TEMPO_LIBERO_PAGE_NODE TEMPO_LIBERO_PAGE_PNGQUANT
             TEMPO_LIBERO_PAGE_ZOPFLIPNG TEMPO_LIBERO_PAGE_ESBUILD)
    if(NOT ${tool})
        list(APPEND page_tools_missing ${tool})
    endif()
endforeach()
if(page_tools_missing)
    set(page_default OFF)
else()
    set(page_default ON)
endif()
option(TEMPO_LIBERO_PAGE
       "Build the offline page with emscripten and install it, with a menu entry that opens it in the browser; ON by default where emscripten, node, pngquant, zopflipng and esbuild are found"
       ${page_default})

set(tempo_libero_page_files)
set(tempo_libero_page_stamp)
list(JOIN page_tools_missing ", " missing)
if(NOT TEMPO_LIBERO_PAGE)
    set(why)
    if(page_tools_missing)
        set(why " (not found: ${missing})")
    endif()
    message(STATUS "TEMPO_LIBERO_PAGE is OFF${why}: the packages hold the program alone, "
                   "without the offline page and its menu entry (-D TEMPO_LIBERO_PAGE=ON builds them "
                   "with emscripten)")
    return()
endif()
if(page_tools_missing)
    message(
        FATAL_ERROR
            "TEMPO_LIBERO_PAGE is ON, but the offline page cannot be built: not found: ${missing}. "
            "Install emscripten, node, pngquant, zopfli and esbuild, or configure with "
            "-D TEMPO_LIBERO_PAGE=OFF to build the packages without the page and its menu entry.")
endif()
message(STATUS "TEMPO_LIBERO_PAGE is ON: the packages hold the offline page, built with "
               "${TEMPO_LIBERO_EMSCRIPTEN_TOOLCHAIN}")

# The page preset: the web preset's configuration without its tests, with
# the toolchain found here and this build's generator and warnings. The
# flags a distribution gives this build in the environment are for its
# compiler, not emscripten's, whose linker refuses some of them
# (-Wl,--as-needed): the page's build sees none, so that it writes the same
# page as the web preset.
include(ExternalProject)
set(page_build "${PROJECT_BINARY_DIR}/page")
set(page_zip "${page_build}/tempo_libero-${PROJECT_VERSION}-web.zip")
ExternalProject_Add(
    page_build
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${page_build}"
    PREFIX "${PROJECT_BINARY_DIR}/page_steps"
    CONFIGURE_COMMAND
        "${CMAKE_COMMAND}" -E env --unset=CFLAGS --unset=CXXFLAGS --unset=CPPFLAGS --unset=LDFLAGS
        "${CMAKE_COMMAND}" -S <SOURCE_DIR> --preset page -B <BINARY_DIR> -G "${CMAKE_GENERATOR}"
        "-DCMAKE_TOOLCHAIN_FILE=${TEMPO_LIBERO_EMSCRIPTEN_TOOLCHAIN}"
        "-DTEMPO_LIBERO_WARNINGS_AS_ERRORS=${TEMPO_LIBERO_WARNINGS_AS_ERRORS}"
    BUILD_COMMAND "${CMAKE_COMMAND}" --build <BINARY_DIR>
    INSTALL_COMMAND ""
    # The page's own build knows which of its files a change reaches.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS "${page_zip}")

# The ZIP's files, unpacked afresh each time, so that none the site has
# dropped stays behind.
set(tempo_libero_page_files "${PROJECT_BINARY_DIR}/pagina")
set(tempo_libero_page_stamp "${PROJECT_BINARY_DIR}/pagina.stamp")
add_custom_command(
    OUTPUT "${tempo_libero_page_stamp}"
    COMMAND "${CMAKE_COMMAND}" -D "zip=${page_zip}" -D "output=${tempo_libero_page_files}"
            -D "stamp=${tempo_libero_page_stamp}" -P "${PROJECT_SOURCE_DIR}/cmake/unpack_page.cmake"
    DEPENDS "${page_zip}" page_build "${PROJECT_SOURCE_DIR}/cmake/unpack_page.cmake"
    COMMENT "Unpacking the offline page"
    VERBATIM)
add_custom_target(page ALL DEPENDS "${tempo_libero_page_stamp}")
