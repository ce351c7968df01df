# Writes the site's ZIP: its files sorted and under one folder, every time
# they record set to the release's, which cmake's tar takes from
# SOURCE_DATE_EPOCH. Run as a script with site_files (the files' paths),
# zip, folder, epoch, staging.
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/write_sorted_zip.cmake")
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
file(REMOVE_RECURSE "${staging}")
file(COPY ${site_files} DESTINATION "${staging}/${folder}")
tempo_libero_write_sorted_zip("${staging}" "${folder}" "${zip}")
