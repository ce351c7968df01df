# Installation and packages: the program and its documentation.

include(GNUInstallDirs)

install(TARGETS tempo_libero RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(NOT WIN32)
    # Debian wants manual pages compressed at the highest level, and -n
    # keeps the build date out of the file.
    find_program(GZIP_EXECUTABLE gzip REQUIRED)
    set(compressed_docs)
    foreach(doc man/tempo_libero.1)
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
include(CPack)
