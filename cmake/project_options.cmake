# Warnings and link mode shared by every target of the project.

option(TEMPO_LIBERO_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

set(CMAKE_CXX_EXTENSIONS OFF)

add_library(tempo_libero_warnings INTERFACE)
if(MSVC)
    target_compile_options(tempo_libero_warnings INTERFACE /W4
                           $<$<BOOL:${TEMPO_LIBERO_WARNINGS_AS_ERRORS}>:/WX>)
else()
    target_compile_options(
        tempo_libero_warnings
        INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wshadow
                  $<$<BOOL:${TEMPO_LIBERO_WARNINGS_AS_ERRORS}>:-Werror>)
endif()

# A scripted run is almost nothing but start-up, and loading the shared C++
# runtime costs ten times the rest of the run. The C++ runtime is therefore
# linked in; the C library stays shared, as for any C program. On Windows
# everything is linked in, so the exe needs no DLL beyond the system's.
add_library(tempo_libero_runtime INTERFACE)
if(MINGW)
    target_link_options(tempo_libero_runtime INTERFACE -static)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_link_options(tempo_libero_runtime INTERFACE -static-libstdc++ -static-libgcc)
    # Only the shared libraries the program calls: Debian's gcc links so by
    # default, but clang names the maths library on every C++ link, which
    # the program would then load at each start for nothing.
    if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
        target_link_options(tempo_libero_runtime INTERFACE LINKER:--as-needed)
    endif()
endif()

# What a distribution expects of a packaged program: a position-independent
# executable, read-only relocations resolved at start-up, stack protection,
# and the C library's checked string and memory functions. Fortification needs the
# optimiser, so an unoptimised build goes without it; the -U first avoids a
# redefinition where the compiler already sets a level of its own.
option(TEMPO_LIBERO_HARDENING "Build with the hardening flags of a distribution package" OFF)
add_library(tempo_libero_hardening INTERFACE)
if(TEMPO_LIBERO_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT MINGW)
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    target_compile_options(
        tempo_libero_hardening
        INTERFACE -fstack-protector-strong
                  "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    target_link_options(tempo_libero_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
