# Writes the installer's list of files, as two NSIS macros: install_files
# takes each file by name, in sorted order, so that the installer's bytes do
# not depend on the order a file system lists them in; remove_files deletes
# those files and no other, then each of their folders that is left empty,
# so that whatever a person added stays. Run when the build has written the
# page, whose files are known only then:
#
#   cmake -D files=NAMES -D page_dir=DIR -D page_folder=NAME -D output=FILE
#         -P nsis_files.cmake
#
# NAMES are the files at the top of the program's folder; without page_dir
# the installer has no page, and defines no page_folder.

cmake_minimum_required(VERSION 3.25)

set(install_lines)
set(remove_lines)
foreach(name IN LISTS files)
    string(APPEND install_lines "    File \"\${INST_DIR}\\${name}\"\n")
    string(APPEND remove_lines "    Delete \"\$INSTDIR\\${name}\"\n")
endforeach()
set(page_define)
if(page_dir)
    file(GLOB_RECURSE page_files LIST_DIRECTORIES false RELATIVE "${page_dir}" "${page_dir}/*")
    list(SORT page_files)
    set(folders "${page_folder}")
    set(out_path)
    foreach(name IN LISTS page_files)
        string(REPLACE "/" "\\" name "${page_folder}/${name}")
        get_filename_component(folder "${name}" DIRECTORY)
        if(NOT folder STREQUAL out_path)
            string(APPEND install_lines "    SetOutPath \"\$INSTDIR\\${folder}\"\n")
            set(out_path "${folder}")
            list(APPEND folders "${folder}")
        endif()
        string(APPEND install_lines "    File \"\${INST_DIR}\\${name}\"\n")
        string(APPEND remove_lines "    Delete \"\$INSTDIR\\${name}\"\n")
    endforeach()
    string(APPEND install_lines "    SetOutPath \"\$INSTDIR\"\n")
    # The deepest folder first: a folder goes only once it is empty.
    list(REMOVE_DUPLICATES folders)
    list(SORT folders)
    list(REVERSE folders)
    foreach(folder IN LISTS folders)
        string(APPEND remove_lines "    RMDir \"\$INSTDIR\\${folder}\"\n")
    endforeach()
    set(page_define "!define page_folder \"${page_folder}\"\n")
endif()
set(text
    "${page_define}!macro install_files\n${install_lines}!macroend\n!macro remove_files\n${remove_lines}!macroend\n"
)
file(WRITE "${output}" "${text}")
