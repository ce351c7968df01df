# Writes a text for Windows users, with CR LF line ends so that any editor
# there shows its lines:
#
#   cmake -D input=LICENSE -D output=LICENSE.txt -P windows_text.cmake
#   cmake -D input=README.md -D section="Per chi lo usa" -D title=TEXT
#         -D output=LEGGIMI.txt -P windows_text.cmake
#
# With a section, only that "## " section of the Markdown input is kept,
# under the title: the read-me is the Italian part of the README, for users.

cmake_minimum_required(VERSION 3.25)

file(READ "${input}" text)
if(DEFINED section)
    string(FIND "${text}" "\n## ${section}\n" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${input} has no section \"${section}\"")
    endif()
    string(LENGTH "\n## ${section}\n" heading_length)
    math(EXPR start "${start} + ${heading_length}")
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "\n## " end)
    if(NOT end EQUAL -1)
        string(SUBSTRING "${text}" 0 ${end} text)
    endif()
    string(STRIP "${text}" text)
    string(LENGTH "${title}" title_length)
    string(REPEAT "=" ${title_length} underline)
    set(text "${title}\n${underline}\n\n${text}\n")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${output}" "${text}")
