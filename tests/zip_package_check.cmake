# Builds the ZIP package of a finished Windows build and fails unless it
# holds, in one folder named after the program and its version, the exe,
# the licence and the read-me, the texts with Windows line ends, and, when
# the build has the page, the files of the web ZIP in pagina.
#
#   cmake -D cpack=PATH -D config=CPackConfig.cmake -D work_dir=DIR
#         -D version=X.Y.Z -D source_dir=DIR [-D page_zip=FILE]
#         -P zip_package_check.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${work_dir})
execute_process(
    COMMAND ${cpack} -G ZIP --config ${config} -B ${work_dir}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE log
    ERROR_VARIABLE log)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${log}")
endif()

set(folder tempo_libero-${version}-win64)
set(package ${work_dir}/${folder}.zip)
if(NOT EXISTS ${package})
    file(GLOB made RELATIVE ${work_dir} ${work_dir}/*)
    message(FATAL_ERROR "no ${package}; cpack made: ${made}")
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar tf ${package}
    OUTPUT_VARIABLE entries
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot list ${package}")
endif()
string(STRIP "${entries}" entries)
string(REPLACE "\n" ";" entries "${entries}")
# In sorted order, not the file system's, so that a build on another
# machine gives the same bytes.
set(expected ${folder}/LEGGIMI.txt ${folder}/LICENSE.txt)
set(page_files)
if(page_zip)
    file(MAKE_DIRECTORY ${work_dir}/page)
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${page_zip} WORKING_DIRECTORY ${work_dir}/page
                    COMMAND_ERROR_IS_FATAL ANY)
    get_filename_component(page_folder ${page_zip} NAME_WLE)
    set(page_unzipped ${work_dir}/page/${page_folder})
    file(GLOB_RECURSE page_files LIST_DIRECTORIES false RELATIVE ${page_unzipped} ${page_unzipped}/*)
    list(SORT page_files)
    foreach(name IN LISTS page_files)
        list(APPEND expected ${folder}/pagina/${name})
    endforeach()
endif()
list(APPEND expected ${folder}/tempo_libero.exe)
if(NOT entries STREQUAL expected)
    message(FATAL_ERROR "${package} holds:\n${entries}\ninstead of:\n${expected}")
endif()

file(MAKE_DIRECTORY ${work_dir}/unzipped)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${package}
                WORKING_DIRECTORY ${work_dir}/unzipped COMMAND_ERROR_IS_FATAL ANY)
set(unzipped ${work_dir}/unzipped/${folder})

# Notepad of old shows a text without CR as one long line. Bytes are
# spaced out so that a match cannot straddle two of them.
foreach(text LEGGIMI.txt LICENSE.txt)
    file(READ ${unzipped}/${text} bytes HEX)
    string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
    if(bytes MATCHES "(^|([1-9a-f].|.[0-9a-ce-f]) )0a ")
        message(FATAL_ERROR "${text} has a line that does not end in CR LF")
    endif()
endforeach()

# file(READ) drops the CR of each line end.
file(READ ${unzipped}/LICENSE.txt licence)
file(READ ${source_dir}/LICENSE source_licence)
if(NOT licence STREQUAL source_licence)
    message(FATAL_ERROR "LICENSE.txt is not the project's LICENSE:\n${licence}")
endif()
# The read-me is the one windows_readme_check.cmake checks.
execute_process(
    COMMAND ${CMAKE_COMMAND} -D input=${source_dir}/LEGGIMI.txt.in -D version=${version} -D bom=ON
            -D output=${work_dir}/LEGGIMI.txt -P ${source_dir}/cmake/windows_text.cmake
            COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${work_dir}/LEGGIMI.txt ${unzipped}/LEGGIMI.txt
                RESULT_VARIABLE differ)
if(differ)
    message(FATAL_ERROR "LEGGIMI.txt is not the read-me written from LEGGIMI.txt.in")
endif()
# The page as the web ZIP has it, byte for byte.
foreach(name IN LISTS page_files)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${page_unzipped}/${name}
                            ${unzipped}/pagina/${name} RESULT_VARIABLE differ)
    if(differ)
        message(FATAL_ERROR "pagina/${name} is not the web ZIP's ${name}")
    endif()
endforeach()
message(STATUS "${package}: ${entries}")
