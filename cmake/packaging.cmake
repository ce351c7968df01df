# Installation and packages: the program, its documentation, its icon and
# menu entries; a .deb on Linux, a ZIP and an installer on Windows.

include(cmake/changelog_date.cmake)

# Debian names packages without '_': the package and its documentation
# directory are tempo-libero, while the command stays tempo_libero.
set(tempo_libero_debian_name tempo-libero)
# What menus, the exe's properties and the list of installed programs show.
set(tempo_libero_display_name "Tempo libero")
# The holder named in LICENSE's copyright line publishes the program.
string(REGEX REPLACE "^Copyright [-0-9, ]+ " "" tempo_libero_publisher "${tempo_libero_copyright}")

# The icon is drawn at build time from packaging/draw_icon: pixels for
# Windows, the drawing itself for the Linux menus.
if(WIN32)
    set(icon_format ico)
else()
    set(icon_format svg)
endif()
set(tempo_libero_icon "${PROJECT_BINARY_DIR}/packaging/tempo_libero.${icon_format}")
add_custom_command(
    OUTPUT "${tempo_libero_icon}"
    COMMAND bash "${PROJECT_SOURCE_DIR}/packaging/draw_icon" ${icon_format} "${tempo_libero_icon}"
    DEPENDS "${PROJECT_SOURCE_DIR}/packaging/draw_icon"
    COMMENT "Drawing the icon"
    VERBATIM)

if(WIN32)
    target_sources(tempo_libero PRIVATE "${tempo_libero_icon}")
    include(cmake/windows_resources.cmake)

    # The read-me is the README's part for users; both texts with CR LF.
    # They are written when CMake configures, as CPack wants the licence
    # there by then; editing either source configures again.
    set(windows_texts "${PROJECT_BINARY_DIR}/packaging/LEGGIMI.txt"
                      "${PROJECT_BINARY_DIR}/packaging/LICENSE.txt")
    execute_process(
        COMMAND
            ${CMAKE_COMMAND} -D input=${PROJECT_SOURCE_DIR}/README.md -D "section=Per chi lo usa"
            -D "title=${PROJECT_NAME} ${PROJECT_VERSION}"
            -D output=${PROJECT_BINARY_DIR}/packaging/LEGGIMI.txt -P
            ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -D input=${PROJECT_SOURCE_DIR}/LICENSE
                -D output=${PROJECT_BINARY_DIR}/packaging/LICENSE.txt -P
                ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
        COMMAND_ERROR_IS_FATAL ANY)
    set_property(
        DIRECTORY
        APPEND
        PROPERTY CMAKE_CONFIGURE_DEPENDS README.md LICENSE cmake/windows_text.cmake)

    # A Windows user finds everything at the top of the program's folder.
    install(TARGETS tempo_libero RUNTIME DESTINATION .)
    install(FILES ${windows_texts} DESTINATION .)
    # The installer takes and removes these one by one, in this order: its
    # bytes do not depend on the order a file system lists them in, and its
    # uninstaller deletes nothing else. The installer test checks the list
    # against the ZIP.
    set(installed_files tempo_libero.exe LEGGIMI.txt LICENSE.txt)
    set(install_lines)
    set(remove_lines)
    foreach(installed IN LISTS installed_files)
        string(APPEND install_lines "    File \"\${INST_DIR}\\${installed}\"\n")
        string(APPEND remove_lines "    Delete \"\$INSTDIR\\${installed}\"\n")
    endforeach()
    file(
        WRITE "${PROJECT_BINARY_DIR}/packaging/installed_files.nsh"
        "!macro install_files\n${install_lines}!macroend\n!macro remove_files\n${remove_lines}!macroend\n")
else()
    add_custom_target(desktop_icon ALL DEPENDS "${tempo_libero_icon}")

    set(CMAKE_INSTALL_DOCDIR
        "share/doc/${tempo_libero_debian_name}"
        CACHE PATH "Documentation root (DATAROOTDIR/doc/${tempo_libero_debian_name})")
    include(GNUInstallDirs)

    install(TARGETS tempo_libero RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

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

    # A terminal program in the desktop's applications menu.
    install(FILES packaging/tempo_libero.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES "${tempo_libero_icon}"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_PACKAGE_NAME tempo_libero)
set(CPACK_PACKAGE_VENDOR "tempo_libero")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
if(WIN32)
    set(CPACK_GENERATOR ZIP NSIS64)
    # The ZIP's folder and the installer's default one.
    set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
    set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_BINARY_DIR}/packaging/LICENSE.txt")
    # The installer's script is packaging/NSIS.template.in.
    set(CPACK_MODULE_PATH "${PROJECT_SOURCE_DIR}/packaging")
    set(CPACK_NSIS_MUI_ICON "${tempo_libero_icon}")
    set(CPACK_TEMPO_LIBERO_EXE tempo_libero.exe)
    set(CPACK_TEMPO_LIBERO_INSTALLED_FILES "${PROJECT_BINARY_DIR}/packaging/installed_files.nsh")
    set(CPACK_TEMPO_LIBERO_DISPLAY_NAME "${tempo_libero_display_name}")
    set(CPACK_TEMPO_LIBERO_PUBLISHER "${tempo_libero_publisher}")
    set(CPACK_TEMPO_LIBERO_COPYRIGHT "${tempo_libero_copyright}")
else()
    set(CPACK_GENERATOR DEB)
endif()

# Files in the packages carry the release's date, not the build's.
tempo_libero_changelog_epoch("${PROJECT_SOURCE_DIR}/packaging/changelog"
                             CPACK_TEMPO_LIBERO_SOURCE_DATE_EPOCH)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/cpack_options.cmake")
# The files of a ZIP in sorted order, whatever the file system's order.
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/sorted_zip.cmake")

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
