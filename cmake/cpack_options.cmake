# Read by cpack for each package it writes. CPack takes the times of the
# files it packs from SOURCE_DATE_EPOCH when it is set: the release's date,
# unless whoever builds has set a date of their own.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TEMPO_LIBERO_SOURCE_DATE_EPOCH}")
endif()

# A signed release (packaging/release, with cpack -D CPACK_TEMPO_LIBERO_SIGN=
# its signing command) has makensis sign the uninstaller before it packs it
# (%1 is its file). makensis then keeps the uninstaller whole, 50 KB more
# than the part it shares with the installer otherwise: an unsigned build
# does without.
if(CPACK_TEMPO_LIBERO_SIGN)
    set(CPACK_TEMPO_LIBERO_UNINSTFINALIZE "!uninstfinalize '\"${CPACK_TEMPO_LIBERO_SIGN}\" \"%1\"' = 0")
else()
    set(CPACK_TEMPO_LIBERO_UNINSTFINALIZE "; An unsigned build: the uninstaller is left as it is.")
endif()
