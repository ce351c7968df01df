# Writes the Windows read-me from its source, as the build does, and fails
# unless it is a plain text a Windows user can read in any Notepad: UTF-8
# with a byte-order mark, CR LF, short lines, Italian accents, and nothing
# of Markdown or of a Unix system.
#
#   cmake -D source_dir=DIR -D work_dir=DIR -D version=X.Y.Z -P windows_readme_check.cmake

cmake_minimum_required(VERSION 3.25)

set(readme ${work_dir}/LEGGIMI.txt)
file(REMOVE_RECURSE ${work_dir})
execute_process(
    COMMAND ${CMAKE_COMMAND} -D input=${source_dir}/LEGGIMI.txt.in -D version=${version} -D bom=ON
            -D output=${readme} -P ${source_dir}/cmake/windows_text.cmake COMMAND_ERROR_IS_FATAL ANY)

set(faults)
function(fault text)
    set(faults "${faults}\n  ${text}" PARENT_SCOPE)
endfunction()

file(READ ${readme} bytes HEX)
if(NOT bytes MATCHES "^efbbbf")
    fault("no UTF-8 byte-order mark at the start")
endif()
# Bytes spaced out, so that a match cannot straddle two of them.
string(REGEX REPLACE "(..)" "\\1 " spaced "${bytes}")
if(spaced MATCHES "(^|([1-9a-f].|.[0-9a-ce-f]) )0a " OR spaced MATCHES "0d (([1-9a-f].|0[0-9b-f]) |$)"
   OR NOT spaced MATCHES "0d 0a $")
    fault("a line that does not end in CR LF")
endif()

file(READ ${readme} text)
string(ASCII 239 187 191 byte_order_mark)
string(REPLACE "${byte_order_mark}" "" text "${text}")
string(REPLACE "\r" "" text "${text}")
if(NOT text MATCHES "^TEMPO LIBERO ${version}\n")
    fault("the first line is not the program's name and version")
endif()

# Lines indented by four spaces quote the console, which prints ASCII only.
string(REPLACE ";" "," lines "${text}")
string(REPLACE "\n" ";" lines "${lines}")
set(number 0)
foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # Each accented letter takes two bytes; wrapped lines fit in 72 columns.
    string(REGEX REPLACE "(à|è|é|ì|ò|ù|È)" "." columns "${line}")
    string(LENGTH "${columns}" columns)
    if(columns GREATER 72)
        fault("line ${number} is ${columns} columns wide: ${line}")
    endif()
    if(line MATCHES "^    ")
        continue()
    endif()
    string(TOLOWER "${line}" lower)
    if(lower MATCHES "(^|[^a-z])(e|gia|cosi|puo|piu|perche|utilita|creativita|si)'")
        fault("line ${number} has a typewriter accent: ${line}")
    endif()
endforeach()

# Markdown, and what only a Unix system has or says.
foreach(
    unwanted IN
    ITEMS "`" "**" "](" "\n#" "\n===" "\n---" "\n    $ " "\n$ " "sudo" "apt-get" "Debian" "man tempo_libero"
          "/usr/" "~/" "./tempo_libero" "terminale" "Premere un tasto")
    string(FIND "${text}" "${unwanted}" at)
    if(NOT at EQUAL -1)
        fault("it holds \"${unwanted}\"")
    endif()
endforeach()

# What a Windows user needs from it.
foreach(wanted IN ITEMS "è" "già" "così" "può" "18:30" "menu Start" "doppio clic" "cd /d " "Disinstalla"
                        "Tempo libero nel browser" "pagina" "index.html"
                        "MIT (Expat)")
    string(FIND "${text}" "${wanted}" at)
    if(at EQUAL -1)
        fault("it does not say \"${wanted}\"")
    endif()
endforeach()

if(faults)
    message(FATAL_ERROR "${readme}:${faults}")
endif()
message(STATUS "${readme}: plain text for Windows")
