# Writes the site's ZIP: its files sorted, each dated as the release, under
# one folder. Run as a script with site_dir, zip, folder, epoch, staging.
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
string(TIMESTAMP date "%Y-%m-%d %H:%M:%S UTC" UTC)
file(REMOVE_RECURSE "${staging}")
file(COPY "${site_dir}/" DESTINATION "${staging}/${folder}")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${staging}" "${staging}/${folder}/*")
list(SORT files)
file(REMOVE "${zip}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${zip}" --format=zip "--mtime=${date}" -- ${files}
                WORKING_DIRECTORY "${staging}" COMMAND_ERROR_IS_FATAL ANY)
