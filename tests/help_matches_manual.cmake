# Fails unless every option that --help lists is described in the manual
# page's OPZIONI, and both forms of the command stand in its SINTASSI.
#
#   cmake -D program=PATH -D page=tempo_libero.1 -P help_matches_manual.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${program} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} --help exited with ${status}")
endif()
file(READ ${page} source)
# The page's "\-" is a plain '-' for a reader.
string(REPLACE "\\-" "-" source "${source}")
string(REGEX MATCH "\n\\.SH SINTASSI\n(.*)\n\\.SH DESCRIZIONE" synopsis "${source}")
string(REGEX MATCH "\n\\.SH OPZIONI\n(.*)\n\\.SH ESEMPIO" options "${source}")
if(NOT synopsis OR NOT options)
    message(FATAL_ERROR "${page} has no SINTASSI or OPZIONI section")
endif()

# The help's option lines: two blanks, then the options before the text.
string(REGEX MATCH "\nOpzioni:\n(.*)\n\n" help_options "${help}")
string(REGEX MATCHALL "(^|[ ,])-[-a-z]*" listed "${help_options}")
list(LENGTH listed listed_count)
if(listed_count LESS 4)
    message(FATAL_ERROR "--help lists no options:\n${help}")
endif()
foreach(option ${listed})
    string(REGEX REPLACE "^[ ,]" "" option "${option}")
    string(FIND "${options}" ".B ${option}" described)
    string(FIND "${options}" ".BR ${option} " described_with_another)
    if(described EQUAL -1 AND described_with_another EQUAL -1)
        message(FATAL_ERROR "--help lists ${option}, the page's OPZIONI does not describe it")
    endif()
endforeach()

foreach(form "--no-pause" "INIZIO DORMIRE PASTI" "--help" "--version")
    string(FIND "${synopsis}" "${form}" found)
    string(FIND "${help}" "${form}" in_help)
    if(found EQUAL -1 OR in_help EQUAL -1)
        message(FATAL_ERROR "${form} is not in both the help and the page's SINTASSI")
    endif()
endforeach()
