# Run by cpack once it has installed a package's files and before it packs
# them: with CPACK_TEMPO_LIBERO_SIGN (packaging/release sets it to
# packaging/authenticode_sign), the Windows program is signed here, after
# cpack has stripped it, since a signature covers the bytes it is given.
# The ZIP and the installer get the same signed file: it is signed once and
# kept beside the packages.
if(NOT CPACK_TEMPO_LIBERO_SIGN OR NOT CPACK_TEMPO_LIBERO_EXE)
    return()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/${CPACK_TEMPO_LIBERO_EXE}")
if(NOT staged)
    message(FATAL_ERROR "no ${CPACK_TEMPO_LIBERO_EXE} to sign under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
# Each generator has a folder of its own under the system's: the signed
# file is kept beside them, where the next generator finds it.
cmake_path(GET CPACK_TOPLEVEL_DIRECTORY PARENT_PATH generators_dir)
foreach(exe IN LISTS staged)
    file(SHA256 "${exe}" unsigned_digest)
    set(kept "${generators_dir}/signed/${unsigned_digest}.exe")
    if(NOT EXISTS "${kept}")
        get_filename_component(kept_dir "${kept}" DIRECTORY)
        file(MAKE_DIRECTORY "${kept_dir}")
        file(COPY_FILE "${exe}" "${kept}.part")
        execute_process(COMMAND "${CPACK_TEMPO_LIBERO_SIGN}" "${kept}.part" COMMAND_ERROR_IS_FATAL ANY)
        file(RENAME "${kept}.part" "${kept}")
    endif()
    file(COPY_FILE "${kept}" "${exe}")
endforeach()
