# Writes a text for Windows users, with CR LF line ends so that any editor
# there shows its lines:
#
#   cmake -D input=LICENSE -D output=LICENSE.txt -P windows_text.cmake
#   cmake -D input=LEGGIMI.txt.in -D version=X.Y.Z -D bom=ON
#         -D output=LEGGIMI.txt -P windows_text.cmake
#   cmake -D input=LICENSE -D "heading=TEXT" -D paragraphs=ON -D bom=ON
#         -D output=licence_page.txt -P windows_text.cmake
#
# version fills in @PROJECT_VERSION@. bom starts the file with UTF-8's
# byte-order mark: without it, Notepad before Windows 10 and the
# installer's licence box read the accents as another code page.
# paragraphs puts each paragraph on one line, for a box that wraps the
# text itself, under the heading line if one is given.

cmake_minimum_required(VERSION 3.25)

file(READ "${input}" text)
string(REPLACE "\r\n" "\n" text "${text}")
if(DEFINED version)
    set(PROJECT_VERSION "${version}")
    string(CONFIGURE "${text}" text @ONLY)
endif()
if(paragraphs)
    string(STRIP "${text}" text)
    # The text has no CR left: it marks the paragraphs meanwhile.
    string(REGEX REPLACE "\n\n+" "\r" text "${text}")
    string(REPLACE "\n" " " text "${text}")
    string(REPLACE "\r" "\n\n" text "${text}")
    string(APPEND text "\n")
endif()
if(DEFINED heading)
    set(text "${heading}\n\n${text}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
if(bom)
    string(ASCII 239 187 191 byte_order_mark)
    set(text "${byte_order_mark}${text}")
endif()
file(WRITE "${output}" "${text}")
