# Run by cpack once it has written the packages. CPack puts the files of a
# ZIP in the order the file system lists them, which differs from one file
# system to another: the ZIP is written again with its files sorted, so
# that a build elsewhere gives the same bytes. Times still come from
# SOURCE_DATE_EPOCH, which cpack_options.cmake has set.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.zip$")
        get_filename_component(staging "${package}" DIRECTORY)
        get_filename_component(folder "${package}" NAME_WLE)
        file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${staging}" "${staging}/${folder}/*")
        list(SORT files)
        file(REMOVE "${package}")
        execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${package}" --format=zip -- ${files}
                        WORKING_DIRECTORY "${staging}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
