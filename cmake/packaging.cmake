# Installation and packages: the program and its documentation.

# Debian names packages without '_': the package and its documentation
# directory are tempo-libero, while the command stays tempo_libero.
set(tempo_libero_debian_name tempo-libero)
if(NOT WIN32)
    set(CMAKE_INSTALL_DOCDIR
        "share/doc/${tempo_libero_debian_name}"
        CACHE PATH "Documentation root (DATAROOTDIR/doc/${tempo_libero_debian_name})")
endif()
include(GNUInstallDirs)

install(TARGETS tempo_libero RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(NOT WIN32)
    # Debian wants the manual page and the changelog compressed at the
    # highest level, and -n keeps the build date out of the files.
    find_program(GZIP_EXECUTABLE gzip REQUIRED)
    set(compressed_docs)
    foreach(doc man/tempo_libero.1 packaging/changelog)
        get_filename_component(doc_name "${doc}" NAME)
        set(compressed "${PROJECT_BINARY_DIR}/compressed/${doc_name}.gz")
        add_custom_command(
            OUTPUT "${compressed}"
            COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/${doc}"
                    "${PROJECT_BINARY_DIR}/compressed/${doc_name}"
            COMMAND "${GZIP_EXECUTABLE}" -9 -n -f "${PROJECT_BINARY_DIR}/compressed/${doc_name}"
            DEPENDS "${PROJECT_SOURCE_DIR}/${doc}"
            COMMENT "Compressing ${doc}"
            VERBATIM)
        list(APPEND compressed_docs "${compressed}")
    endforeach()
    add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})

    install(FILES "${PROJECT_BINARY_DIR}/compressed/tempo_libero.1.gz"
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES packaging/copyright "${PROJECT_BINARY_DIR}/compressed/changelog.gz"
            DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME tempo_libero)
set(CPACK_PACKAGE_VENDOR "tempo_libero")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR DEB)
endif()

# The project has no mail address of its own yet: whoever publishes the
# package sets theirs here.
set(TEMPO_LIBERO_PACKAGE_CONTACT
    "The tempo_libero developers <tempo-libero@example.org>"
    CACHE STRING "Maintainer of the packages, as: name <address>")
set(CPACK_PACKAGE_CONTACT "${TEMPO_LIBERO_PACKAGE_CONTACT}")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

# The synopsis is the project's description; the text below follows it.
set(CPACK_DEBIAN_PACKAGE_NAME ${tempo_libero_debian_name})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "tempo_libero fa quattro domande: se oggi e' un giorno festivo da passare a
casa, quando comincia la parte libera della giornata, a che ora si va a
dormire e quanto tempo prendono i pasti. Risponde con il tempo libero che
resta e con la sua divisione: due terzi a passioni e studio, un terzo alla
creativita'.

Un orario si scrive su due righe o su una sola (18 30 oppure 18:30), e il
programma si puo' usare anche da uno script, con le risposte su una pipe.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
