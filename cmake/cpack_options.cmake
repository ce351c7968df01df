# Read by cpack for each package it writes. CPack takes the times of the
# files it packs from SOURCE_DATE_EPOCH when it is set: the release's date,
# unless whoever builds has set a date of their own.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TEMPO_LIBERO_SOURCE_DATE_EPOCH}")
endif()
