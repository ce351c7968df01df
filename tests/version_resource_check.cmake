# Reads the version resource and the icon back from the exe, as Windows
# shows them in its properties, and fails unless they carry the project's
# version and the copyright line of LICENSE.
#
#   cmake -D windres=PATH -D program=PATH -D version=X.Y.Z -D licence=LICENSE
#         -P version_resource_check.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(
    COMMAND ${windres} --input-format=coff --output-format=rc --input=${program}
    OUTPUT_VARIABLE resources
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${windres} cannot read the resources of ${program}: ${errors}")
endif()

file(STRINGS ${licence} copyright REGEX "^Copyright " LIMIT_COUNT 1)
string(REPLACE "." ", " numeric_version "${version}")
string(REPLACE "." "\\." version_pattern "${version}")
foreach(
    wanted IN
    ITEMS "FILEVERSION ${numeric_version}, 0\n"
          "PRODUCTVERSION ${numeric_version}, 0\n"
          "VALUE \"FileVersion\", \"${version}\"\n"
          "VALUE \"ProductVersion\", \"${version}\"\n"
          "VALUE \"ProductName\", \"Tempo libero\"\n"
          "VALUE \"LegalCopyright\", \"${copyright}\"\n"
          "VALUE \"FileDescription\", \""
          "RT_GROUP_ICON")
    string(FIND "${resources}" "${wanted}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${program} lacks ${wanted} among its resources:\n${resources}")
    endif()
endforeach()
string(REGEX MATCH "VALUE \"FileDescription\", \"[^\"\n]*\"" description "${resources}")
message(STATUS "${program}: ${description}")
