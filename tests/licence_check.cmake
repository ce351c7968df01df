# Fails unless LICENSE, shipped with the Windows packages, and the Debian
# copyright file grant the same licence with the same copyright line: a
# year or holder changed in one must be changed in the other.
#
#   cmake -D licence=LICENSE -D copyright=packaging/copyright -P licence_check.cmake

cmake_minimum_required(VERSION 3.25)

file(READ ${licence} licence_text)
file(READ ${copyright} copyright_text)

if(NOT licence_text MATCHES "^Copyright ([^\n]+)\n\n(.*)$")
    message(FATAL_ERROR "${licence} does not start with its copyright line")
endif()
set(holder "${CMAKE_MATCH_1}")
set(terms "${CMAKE_MATCH_2}")
if(NOT copyright_text MATCHES "\nCopyright: ([^\n]+)\nLicense: Expat\n")
    message(FATAL_ERROR "${copyright} names no Expat copyright")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL holder)
    message(FATAL_ERROR "${copyright} says ${CMAKE_MATCH_1}, ${licence} ${holder}")
endif()

# The Debian form indents each line by one space and marks an empty one
# with a dot.
if(NOT copyright_text MATCHES "\nLicense: Expat\n( [^\n]*\n)+$")
    message(FATAL_ERROR "${copyright} has no Expat text at its end")
endif()
string(REGEX MATCH "\nLicense: Expat\n( [^\n]*\n)+$" debian_terms "${copyright_text}")
string(REGEX REPLACE "^\nLicense: Expat\n" "" debian_terms "${debian_terms}")
string(REGEX REPLACE "(^|\n) \\.\n" "\\1\n" debian_terms "${debian_terms}")
string(REGEX REPLACE "(^|\n) \\.\n" "\\1\n" debian_terms "${debian_terms}")
string(REGEX REPLACE "(^|\n) " "\\1" debian_terms "${debian_terms}")
if(NOT debian_terms STREQUAL terms)
    message(FATAL_ERROR "the licence in ${copyright} differs from ${licence}:\n${debian_terms}")
endif()
message(STATUS "${licence} and ${copyright}: Expat, Copyright ${holder}")
