# Builds the Windows installer and the ZIP of a finished build, installs the
# program silently into the Wine prefix as a user would, runs it from where
# it went, uninstalls it silently, and fails on anything out of place. Then
# it installs into a folder of the user's choice and again without naming
# one, as an upgrade does, and the second install must go to the same place.
# With the page (page_zip, the web ZIP its files come from), the page is
# installed in pagina with a Start-menu entry of its own, removed again
# with the program, while a file of the user's beside it stays.
#
#   cmake -D cpack=PATH -D config=CPackConfig.cmake -D work_dir=DIR -D wine=PATH
#         -D windres=PATH -D version=X.Y.Z [-D page_zip=FILE] -P installer_check.cmake

cmake_minimum_required(VERSION 3.25)

set(install_dir "C:\\Program Files\\tempo_libero")
set(program "${install_dir}\\tempo_libero.exe")
set(uninstaller "${install_dir}\\disinstalla.exe")
set(shortcut "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Tempo libero.lnk")
set(page_index "${install_dir}\\pagina\\index.html")
set(page_shortcut
    "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Tempo libero nel browser.lnk")
set(uninstall_keys "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall")
set(uninstall_key "${uninstall_keys}\\tempo_libero")
set(chosen_dir "C:\\Strumenti\\tempo_libero")

function(fail text)
    message(FATAL_ERROR "${text}")
endfunction()

# Runs a Windows command under Wine, its output going to a file: that keeps
# each CR, which CMake drops from output variables and file(READ).
function(run_wine output_file)
    execute_process(
        COMMAND ${wine} ${ARGN}
        INPUT_FILE ${wine_input}
        OUTPUT_FILE ${output_file}
        ERROR_VARIABLE errors
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        file(READ ${output_file} output)
        fail("wine ${ARGN} failed (${status}):\n${output}${errors}")
    endif()
endfunction()
set(wine_input /dev/null)

# Where a Windows path is in the Wine prefix.
function(unix_path windows_path out_var)
    run_wine(${work_dir}/path winepath.exe -u "${windows_path}")
    file(READ ${work_dir}/path path)
    string(STRIP "${path}" path)
    set(${out_var} "${path}" PARENT_SCOPE)
endfunction()

function(key_exists out_var)
    execute_process(
        COMMAND ${wine} reg.exe query "${uninstall_key}"
        INPUT_FILE /dev/null
        OUTPUT_VARIABLE values
        ERROR_QUIET
        RESULT_VARIABLE status)
    if(status EQUAL 0)
        set(${out_var} TRUE PARENT_SCOPE)
    else()
        set(${out_var} FALSE PARENT_SCOPE)
    endif()
    set(key_values "${values}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${work_dir})
file(MAKE_DIRECTORY ${work_dir})
unix_path("${install_dir}" install_path)
unix_path("${shortcut}" shortcut_path)
unix_path("${page_shortcut}" page_shortcut_path)
unix_path("${chosen_dir}" chosen_path)
get_filename_component(start_menu_path "${shortcut_path}" DIRECTORY)

# The uninstaller hands its work to a copy of itself in %TEMP% (Un.exe,
# given "_?=" and the folder) and returns at once: the work is done once
# the copy has removed the uninstaller and no such copy runs any more. The
# copy removes the folder before the registry key, so an install started
# as soon as the folder has gone could have its key taken away.
function(wait_for_uninstaller windows_dir unix_dir)
    string(REGEX REPLACE "[][\\.^$*+?(){}|]" "." folder_pattern "${windows_dir}")
    foreach(attempt RANGE 300)
        if(EXISTS "${unix_dir}/disinstalla.exe")
            execute_process(COMMAND sleep 0.2)
            continue()
        endif()
        execute_process(
            COMMAND sh -c "grep -l -s -a -E \"Un[.]exe.*_[?]=${folder_pattern}\" /proc/[0-9]*/cmdline"
            OUTPUT_VARIABLE running
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            return()
        endif()
        execute_process(COMMAND sleep 0.2)
    endforeach()
    fail("the uninstaller of ${windows_dir} has not ended after a minute")
endfunction()

# The uninstaller run as the Start menu and the list of installed programs
# run it. Before it hands over, no line of the installer's own runs: a
# failure there is Wine's, told with Wine's errors, and met with one more
# try.
function(run_uninstaller windows_dir unix_dir)
    set(command ${CMAKE_COMMAND} -E env WINEDEBUG=err+all ${wine} "${windows_dir}\\disinstalla.exe" /S)
    foreach(attempt RANGE 1)
        execute_process(
            COMMAND ${command}
            INPUT_FILE /dev/null
            OUTPUT_VARIABLE output
            ERROR_VARIABLE errors
            RESULT_VARIABLE status)
        if(status EQUAL 0)
            wait_for_uninstaller("${windows_dir}" "${unix_dir}")
            return()
        endif()
        message(STATUS "the uninstaller of ${windows_dir} did not start (${status}):\n${output}${errors}")
    endforeach()
    fail("the uninstaller of ${windows_dir} did not start twice")
endfunction()

function(uninstall windows_dir unix_dir)
    run_uninstaller("${windows_dir}" "${unix_dir}")
    if(EXISTS "${unix_dir}")
        file(GLOB left RELATIVE "${unix_dir}" "${unix_dir}/*")
        fail("uninstalling left ${unix_dir} with: ${left}")
    endif()
endfunction()

# A run that failed half-way may have left an installation behind, maybe
# one its faulty uninstaller could not remove, or a file of the user's: it
# goes, by hand if need be.
foreach(dir IN ITEMS "${install_dir}" "${chosen_dir}")
    unix_path("${dir}" path)
    if(EXISTS "${path}/disinstalla.exe")
        message(STATUS "removing the installation an earlier run left in ${dir}")
        run_uninstaller("${dir}" "${path}")
    endif()
endforeach()
key_exists(installed)
if(installed)
    run_wine(${work_dir}/output reg.exe delete "${uninstall_key}" /f)
endif()
file(REMOVE_RECURSE "${install_path}" "${chosen_path}" "${shortcut_path}" "${page_shortcut_path}")

execute_process(
    COMMAND ${cpack} -G "ZIP;NSIS64" --config ${config} -B ${work_dir}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE log
    ERROR_VARIABLE log)
if(NOT status EQUAL 0)
    fail("cpack failed:\n${log}")
endif()
set(installer ${work_dir}/tempo_libero-${version}-win64.exe)
set(zip ${work_dir}/tempo_libero-${version}-win64.zip)
if(NOT EXISTS ${installer} OR NOT EXISTS ${zip})
    file(GLOB made RELATIVE ${work_dir} ${work_dir}/*)
    fail("cpack made neither ${installer} nor ${zip} but: ${made}")
endif()

message(STATUS "silent install")
run_wine(${work_dir}/output ${installer} /S)

# The installed files are the ZIP's, byte for byte, and the uninstaller.
file(MAKE_DIRECTORY ${work_dir}/unzipped)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${work_dir}/unzipped
                COMMAND_ERROR_IS_FATAL ANY)
set(unzipped ${work_dir}/unzipped/tempo_libero-${version}-win64)
file(GLOB_RECURSE zipped LIST_DIRECTORIES false RELATIVE ${unzipped} ${unzipped}/*)
file(GLOB_RECURSE installed_files LIST_DIRECTORIES false RELATIVE "${install_path}" "${install_path}/*")
set(expected ${zipped} disinstalla.exe)
list(SORT expected)
list(SORT installed_files)
if(NOT installed_files STREQUAL expected)
    fail("installed in ${install_path}: ${installed_files}; expected: ${expected}")
endif()
foreach(name IN LISTS zipped)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${unzipped}/${name}"
                            "${install_path}/${name}" RESULT_VARIABLE differ)
    if(differ)
        fail("the installed ${name} differs from the ZIP's")
    endif()
endforeach()

# The Start-menu entry starts the installed program: the target of a
# shortcut is stored as its plain path, ended by a zero byte. Its
# description, which Windows shows on hovering, is in Italian; the shortcut
# stores it in UTF-16.
function(check_shortcut path target description)
    if(NOT EXISTS "${path}")
        fail("no Start-menu entry at ${path}")
    endif()
    file(READ "${path}" shortcut_bytes HEX)
    file(WRITE ${work_dir}/target.txt "${target}")
    file(READ ${work_dir}/target.txt target_bytes HEX)
    string(FIND "${shortcut_bytes}" "${target_bytes}00" target_at)
    if(target_at EQUAL -1)
        fail("${path} does not point at ${target}")
    endif()
    file(WRITE ${work_dir}/description.txt "${description}")
    file(READ ${work_dir}/description.txt description_bytes HEX)
    string(REGEX REPLACE "(..)" "\\100" description_bytes "${description_bytes}")
    string(FIND "${shortcut_bytes}" "${description_bytes}" description_at)
    if(description_at EQUAL -1)
        fail("${path} lacks the description \"${description}\"")
    endif()
endfunction()
check_shortcut("${shortcut_path}" "${program}" "Quanto tempo libero ti resta oggi e come dividerlo")
# The page's entry opens its index.html, in whatever browser Windows has.
if(page_zip)
    if(NOT EXISTS "${install_path}/pagina/index.html")
        fail("no page installed in ${install_path}/pagina")
    endif()
    check_shortcut("${page_shortcut_path}" "${page_index}"
                   "Quanto tempo libero ti resta oggi, in una pagina che si apre nel browser")
elseif(EXISTS "${page_shortcut_path}")
    fail("a build without the page made ${page_shortcut_path}")
endif()

# The installer tells Windows it draws itself sharp on a high-DPI screen.
file(STRINGS ${installer} dpi_aware REGEX "<dpiAware[^>]*>true</dpiAware>")
if(NOT dpi_aware)
    fail("the installer's manifest does not declare it DPI-aware")
endif()

# The installer shows the program's icon: the same images as the exe.
function(icon_images file out_var)
    execute_process(
        COMMAND ${windres} --input-format=coff --output-format=rc --input=${file}
        OUTPUT_VARIABLE resources
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        fail("${windres} cannot read the resources of ${file}")
    endif()
    set(images)
    set(start_mark "/* RT_ICON */\nBEGIN\n")
    string(LENGTH "${start_mark}" start_length)
    while(TRUE)
        string(FIND "${resources}" "${start_mark}" at)
        if(at EQUAL -1)
            break()
        endif()
        math(EXPR at "${at} + ${start_length}")
        string(SUBSTRING "${resources}" ${at} -1 resources)
        string(FIND "${resources}" "\nEND\n" end)
        string(SUBSTRING "${resources}" 0 ${end} image)
        string(SHA256 image "${image}")
        list(APPEND images ${image})
    endwhile()
    list(SORT images)
    set(${out_var} "${images}" PARENT_SCOPE)
endfunction()
icon_images("${install_path}/tempo_libero.exe" program_icon)
icon_images(${installer} installer_icon)
if(NOT program_icon OR NOT installer_icon STREQUAL program_icon)
    fail("the installer's icon is not the program's")
endif()

# An entry among the installed programs.
key_exists(installed)
if(NOT installed)
    fail("no key ${uninstall_key}")
endif()
foreach(
    value IN
    ITEMS "DisplayName    REG_SZ    Tempo libero"
          "DisplayVersion    REG_SZ    ${version}"
          "Publisher    REG_SZ    [^\r\n]+"
          "EstimatedSize    REG_DWORD    0x[0-9a-f]+"
          "UninstallString    REG_SZ    \"${uninstaller}\"")
    string(REPLACE "\\" "\\\\" pattern "${value}")
    if(NOT key_values MATCHES "\n    ${pattern}\r?\n")
        fail("${uninstall_key} lacks ${value}:\n${key_values}")
    endif()
endforeach()

# The list of installed programs shows the folder's size, in KiB.
string(REGEX MATCH "EstimatedSize    REG_DWORD    (0x[0-9a-f]+)" size_value "${key_values}")
math(EXPR estimated_size "${CMAKE_MATCH_1}")
set(folder_bytes 0)
file(GLOB_RECURSE installed_paths "${install_path}/*")
foreach(installed IN LISTS installed_paths)
    file(SIZE "${installed}" bytes)
    math(EXPR folder_bytes "${folder_bytes} + ${bytes}")
endforeach()
math(EXPR floor_kib "${folder_bytes} / 1024")
math(EXPR ceiling_kib "(${folder_bytes} + 1023) / 1024")
if(estimated_size LESS floor_kib OR estimated_size GREATER ceiling_kib)
    fail("EstimatedSize is ${estimated_size} KiB, the installed folder ${folder_bytes} bytes")
endif()
message(STATUS "EstimatedSize ${estimated_size} KiB, the folder ${folder_bytes} bytes")

# The sample dialogue, from the installed program. With its input on a
# pipe there is no console to wait on, but the interpreter's pause runs
# all the same, in whatever language Wine speaks.
file(WRITE ${work_dir}/sample_input "2\n18\n30\n23\n0\n1\n15\n")
set(wine_input ${work_dir}/sample_input)
run_wine(${work_dir}/dialogue "${program}")
set(wine_input /dev/null)
run_wine(${work_dir}/pause_prompt cmd.exe /c pause)
file(WRITE ${work_dir}/expected_text
     "E' un giorno festivo e puoi stare a casa? Inserire 1 per si, 2 per no\r\n"
     "A che ora torni a casa? Inserire l'ora, premere invio ed inserire i minuti\r\n"
     "A che ora vai a dormire? Inserire l'ora, premere invio ed inserire i minuti\r\n"
     "Inserire quanto tempo perdi durante i pasti (ore - invio - minuti)\r\n"
     "Tempo libero: 3h 15m\r\n"
     "Tempo passioni/studio: 2h 10m\r\n"
     "Tempo creativita': 1h 6m\r\n"
     "\r\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${work_dir}/expected_text ${work_dir}/pause_prompt
                OUTPUT_FILE ${work_dir}/expected_dialogue COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${work_dir}/dialogue
                        ${work_dir}/expected_dialogue RESULT_VARIABLE differ)
if(differ)
    file(READ ${work_dir}/dialogue dialogue)
    file(READ ${work_dir}/expected_dialogue expected)
    fail("the installed program said (line ends compared too):\n${dialogue}\ninstead of:\n${expected}")
endif()

message(STATUS "silent uninstall")
uninstall("${install_dir}" "${install_path}")
function(check_removed)
    foreach(left IN ITEMS "${shortcut_path}" "${page_shortcut_path}")
        if(EXISTS "${left}")
            fail("uninstalling left ${left}")
        endif()
    endforeach()
    key_exists(installed)
    if(installed)
        fail("uninstalling left ${uninstall_key}:\n${key_values}")
    endif()
endfunction()
check_removed()

# An upgrade: installed first where the user chose, then again without a
# folder, which must propose the first one. Either way there is one copy,
# one entry among the installed programs, and one Start-menu entry.
message(STATUS "silent install into ${chosen_dir}, then again with no folder named")
run_wine(${work_dir}/output ${installer} /S "/D=${chosen_dir}")
if(NOT EXISTS "${chosen_path}/tempo_libero.exe")
    fail("installing with /D=${chosen_dir} put no program there")
endif()
file(REMOVE "${chosen_path}/tempo_libero.exe")
run_wine(${work_dir}/output ${installer} /S)
if(EXISTS "${install_path}")
    fail("the second install went to ${install_dir}, not to ${chosen_dir}")
endif()
if(NOT EXISTS "${chosen_path}/tempo_libero.exe")
    fail("the second install did not put the program back into ${chosen_dir}")
endif()
execute_process(
    COMMAND ${wine} reg.exe query "${uninstall_keys}"
    INPUT_FILE /dev/null
    OUTPUT_VARIABLE keys
    RESULT_VARIABLE status)
string(REGEX MATCHALL "[^\n]*[Tt]empo[ _][Ll]ibero[^\n]*" our_keys "${keys}")
list(LENGTH our_keys key_count)
key_exists(installed)
string(REPLACE "\\" "\\\\" chosen_pattern "${chosen_dir}")
if(NOT key_count EQUAL 1 OR NOT key_values MATCHES "InstallLocation    REG_SZ    ${chosen_pattern}\r?\n")
    fail("after two installs, the installed programs are:\n${keys}\nand ours says:\n${key_values}")
endif()
file(GLOB shortcuts RELATIVE "${start_menu_path}" "${start_menu_path}/*empo*ibero*")
set(expected_shortcuts "Tempo libero.lnk")
if(page_zip)
    set(expected_shortcuts "Tempo libero nel browser.lnk;Tempo libero.lnk")
endif()
list(SORT shortcuts)
if(NOT shortcuts STREQUAL expected_shortcuts)
    fail("after two installs, the Start menu holds: ${shortcuts}")
endif()
if(page_zip)
    # A file of the user's beside the page stays, with the folders it is
    # in; everything else goes.
    file(WRITE "${chosen_path}/pagina/appunti.txt" "le mie note\n")
    run_uninstaller("${chosen_dir}" "${chosen_path}")
    file(GLOB_RECURSE left RELATIVE "${chosen_path}" "${chosen_path}/*")
    if(NOT left STREQUAL "pagina/appunti.txt")
        fail("uninstalling left in ${chosen_path}: ${left}; expected the user's pagina/appunti.txt alone")
    endif()
    file(REMOVE_RECURSE "${chosen_path}")
else()
    uninstall("${chosen_dir}" "${chosen_path}")
endif()
check_removed()
message(STATUS "installed, ran and uninstalled ${installer}, then upgraded in ${chosen_dir}")
