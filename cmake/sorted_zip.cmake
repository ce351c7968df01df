# Run by cpack once it has written the packages. CPack puts the files of a
# ZIP in the order the file system lists them, which differs from one file
# system to another: the ZIP is written again with its files sorted, so
# that a build elsewhere gives the same bytes. Times still come from
# SOURCE_DATE_EPOCH, which cpack_options.cmake has set.
include("${CMAKE_CURRENT_LIST_DIR}/write_sorted_zip.cmake")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.zip$")
        get_filename_component(staging "${package}" DIRECTORY)
        get_filename_component(folder "${package}" NAME_WLE)
        tempo_libero_write_sorted_zip("${staging}" "${folder}" "${package}")
    endif()
endforeach()
