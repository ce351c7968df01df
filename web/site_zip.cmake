# Writes the site's ZIP: its files sorted and under one folder, every time
# they record set to the release's, which cmake's tar takes from
# SOURCE_DATE_EPOCH. Run as a script with site_dir, zip, folder, epoch,
# staging.
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
file(REMOVE_RECURSE "${staging}")
file(COPY "${site_dir}/" DESTINATION "${staging}/${folder}")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${staging}" "${staging}/${folder}/*")
list(SORT files)
file(REMOVE "${zip}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${zip}" --format=zip -- ${files}
                WORKING_DIRECTORY "${staging}" COMMAND_ERROR_IS_FATAL ANY)
