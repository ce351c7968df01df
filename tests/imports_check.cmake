# Fails unless the program imports only DLLs that every Windows has, so the
# exe runs on its own, copied anywhere.
#
#   cmake -D objdump=PATH -D program=PATH -P imports_check.cmake

cmake_minimum_required(VERSION 3.25)

set(system_dlls advapi32.dll kernel32.dll msvcrt.dll ntdll.dll shell32.dll user32.dll)

execute_process(
    COMMAND ${objdump} -p ${program}
    OUTPUT_VARIABLE headers
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${objdump} cannot read ${program}")
endif()

string(REGEX MATCHALL "DLL Name: [^\r\n]+" import_lines "${headers}")
if(NOT import_lines)
    message(FATAL_ERROR "no import list in ${program}: not a Windows program?")
endif()
foreach(line IN LISTS import_lines)
    string(REPLACE "DLL Name: " "" dll "${line}")
    string(TOLOWER "${dll}" dll)
    list(APPEND imported ${dll})
    if(NOT dll IN_LIST system_dlls)
        list(APPEND foreign ${dll})
    endif()
endforeach()
if(foreign)
    message(FATAL_ERROR "${program} needs DLLs that Windows does not have: ${foreign}")
endif()
message(STATUS "imports: ${imported}")
