# The date of a release, as Debian's SOURCE_DATE_EPOCH: the time of the top
# entry of packaging/changelog, in seconds since 1970. The packages take
# their files' times from it instead of the build's, so that two builds of
# the same sources give the same bytes.

# Sets out_var to the time of the top entry of the Debian changelog.
function(tempo_libero_changelog_epoch changelog out_var)
    file(STRINGS "${changelog}" trailers REGEX "^ -- ")
    if(NOT trailers)
        message(FATAL_ERROR "${changelog} has no entry")
    endif()
    list(GET trailers 0 trailer)
    set(weekday "[A-Z][a-z][a-z]")
    set(two "([0-9][0-9])")
    if(NOT trailer MATCHES
       ">  ${weekday}, ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ${two}:${two}:${two} ([+-])${two}${two}$")
        message(FATAL_ERROR "no date in the top entry of ${changelog}: ${trailer}")
    endif()
    set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND month_names "${CMAKE_MATCH_2}" month)
    if(month EQUAL -1)
        message(FATAL_ERROR "unknown month ${CMAKE_MATCH_2} in ${changelog}")
    endif()
    set(sign "${CMAKE_MATCH_7}1")
    set(fields day:1 year:3 hour:4 minute:5 second:6 offset_hours:8 offset_minutes:9)
    foreach(field IN LISTS fields)
        string(REPLACE ":" ";" field "${field}")
        list(GET field 0 name)
        list(GET field 1 group)
        set(${name} "${CMAKE_MATCH_${group}}")
    endforeach()
    # Leading zeros would be read as octal.
    foreach(field IN LISTS fields)
        string(REGEX REPLACE ":.*" "" name "${field}")
        string(REGEX REPLACE "^0+([0-9])" "\\1" ${name} "${${name}}")
    endforeach()

    # Days since 1970-01-01 of a day of the proleptic Gregorian calendar,
    # counting years from March so that the leap day ends them.
    math(EXPR shifted_month "(${month} + 10) % 12")
    set(shifted_year ${year})
    if(month LESS 2)
        math(EXPR shifted_year "${year} - 1")
    endif()
    math(EXPR era "${shifted_year} / 400")
    math(EXPR year_of_era "${shifted_year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era
         "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    math(EXPR epoch "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second}
                     - (${sign}) * (${offset_hours} * 3600 + ${offset_minutes} * 60)")
    set(${out_var} ${epoch} PARENT_SCOPE)
endfunction()

# Writes the top entry of the Debian changelog as an RPM %changelog entry
# of release version_release: a heading with the day and the maintainer,
# then the entry's items.
function(tempo_libero_rpm_changelog changelog version_release output)
    file(STRINGS "${changelog}" lines)
    set(items)
    foreach(line IN LISTS lines)
        if(line MATCHES "^ -- (.+)  ([A-Z][a-z][a-z]), 0?([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
            set(heading "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5}")
            string(APPEND heading " ${CMAKE_MATCH_1} - ${version_release}")
            file(WRITE "${output}" "${heading}\n${items}")
            return()
        elseif(line MATCHES "^  \\* (.*)")
            string(APPEND items "- ${CMAKE_MATCH_1}\n")
        elseif(line MATCHES "^    (.*)")
            string(APPEND items "  ${CMAKE_MATCH_1}\n")
        endif()
    endforeach()
    message(FATAL_ERROR "${changelog} has no entry")
endfunction()
