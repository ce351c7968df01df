# Writes ZIP from the files under STAGING/FOLDER, sorted, so that a build on
# another file system, which lists them in another order, gives the same
# bytes. Times come from SOURCE_DATE_EPOCH, which cmake's tar reads.
function(tempo_libero_write_sorted_zip staging folder zip)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${staging}" "${staging}/${folder}/*")
    list(SORT files)
    file(REMOVE "${zip}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${zip}" --format=zip -- ${files}
                    WORKING_DIRECTORY "${staging}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()
