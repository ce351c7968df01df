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
endif()
