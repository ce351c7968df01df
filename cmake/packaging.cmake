# Installation and packages: the program, its documentation, its icon and
# menu entries; a .deb and an RPM on Linux, a ZIP and an installer on Windows.

include(cmake/changelog_date.cmake)

# Debian names packages without '_': the package and its documentation
# directory are tempo-libero, while the command stays tempo_libero.
set(tempo_libero_debian_name tempo-libero)
# What menus, the exe's properties and the list of installed programs show.
set(tempo_libero_display_name "Tempo libero")
# Who publishes the program, in Italian like all else Windows shows of it;
# the copyright line stays as the licence has it.
set(tempo_libero_publisher "Gli sviluppatori di Tempo libero")
# The program's name for software centres, for good: HACKING.md says why
# this one.
set(tempo_libero_appstream_id org.tempo_libero.tempo_libero)
# The offline page's name in the menus, and its folder in the packages.
set(tempo_libero_page_display_name "${tempo_libero_display_name} nel browser")
set(tempo_libero_page_folder pagina)

# The offline page, built with emscripten, unless TEMPO_LIBERO_PAGE is OFF.
include(cmake/page.cmake)

# rsvg-convert draws the pixels, icotool (icoutils) packs the Windows icon.
include(cmake/icon.cmake)
set(icon_dir "${PROJECT_BINARY_DIR}/packaging/icons")
function(tempo_libero_icon_png size out_var)
    set(png "${icon_dir}/tempo_libero_${size}.png")
    tempo_libero_draw_icon(${size} "${png}")
    set(${out_var} "${png}" PARENT_SCOPE)
endfunction()

if(WIN32)
    # What Windows shows from a list to a large tile; from Vista on it
    # reads a 256 px image stored as PNG, a tenth of the same bitmap.
    find_program(ICOTOOL_EXECUTABLE icotool REQUIRED)
    set(icon_pngs)
    foreach(size 16 24 32 48)
        tempo_libero_icon_png(${size} png)
        list(APPEND icon_pngs "${png}")
    endforeach()
    tempo_libero_icon_png(256 large_png)
    set(tempo_libero_icon "${icon_dir}/tempo_libero.ico")
    add_custom_command(
        OUTPUT "${tempo_libero_icon}"
        COMMAND "${ICOTOOL_EXECUTABLE}" --create --output "${tempo_libero_icon}" ${icon_pngs}
                --raw "${large_png}"
        DEPENDS ${icon_pngs} "${large_png}"
        COMMENT "Making the Windows icon"
        VERBATIM)

    # The picture beside the installer's welcome and finish pages: the icon
    # on white, at the top of the 164 x 314 strip NSIS shows, in the
    # 24-bit BMP it reads.
    find_program(CONVERT_EXECUTABLE convert REQUIRED)
    set(sidebar_png "${icon_dir}/sidebar.png")
    set(tempo_libero_sidebar "${icon_dir}/sidebar.bmp")
    add_custom_command(
        OUTPUT "${tempo_libero_sidebar}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${icon_dir}"
        COMMAND "${RSVG_CONVERT_EXECUTABLE}" --page-width 164 --page-height 314 --left 18 --top 40
                --width 128 --height 128 --background-color white --output "${sidebar_png}"
                "${icon_source}"
        COMMAND "${CONVERT_EXECUTABLE}" "${sidebar_png}" -alpha off "BMP3:${tempo_libero_sidebar}"
        DEPENDS "${icon_source}"
        COMMENT "Drawing the installer's sidebar"
        VERBATIM)
    add_custom_target(installer_pictures ALL DEPENDS "${tempo_libero_sidebar}")
else()
    # The icon theme's sizes, beside the drawing itself for any other.
    set(hicolor_sizes 16 32 48 64 128 256)
    set(icon_pngs)
    foreach(size IN LISTS hicolor_sizes)
        tempo_libero_icon_png(${size} png)
        list(APPEND icon_pngs "${png}")
    endforeach()
    add_custom_target(desktop_icons ALL DEPENDS ${icon_pngs})
endif()

if(WIN32)
    target_sources(tempo_libero PRIVATE "${tempo_libero_icon}")
    include(cmake/windows_resources.cmake)

    # The read-me for Windows users, LEGGIMI.txt.in beside the README, and
    # the licence, with CR LF; the installer's licence page has each
    # paragraph on one line, under one line in Italian. They are written
    # when CMake configures, as CPack wants the licence there by then;
    # editing a source configures again.
    set(windows_texts "${PROJECT_BINARY_DIR}/packaging/LEGGIMI.txt"
                      "${PROJECT_BINARY_DIR}/packaging/LICENSE.txt")
    set(licence_page "${PROJECT_BINARY_DIR}/packaging/licence_page.txt")
    set(windows_text_script "${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -D input=${PROJECT_SOURCE_DIR}/LEGGIMI.txt.in
                -D version=${PROJECT_VERSION} -D bom=ON
                -D output=${PROJECT_BINARY_DIR}/packaging/LEGGIMI.txt -P ${windows_text_script}
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -D input=${PROJECT_SOURCE_DIR}/LICENSE
                -D output=${PROJECT_BINARY_DIR}/packaging/LICENSE.txt -P ${windows_text_script}
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND
            ${CMAKE_COMMAND} -D input=${PROJECT_SOURCE_DIR}/LICENSE -D paragraphs=ON -D bom=ON
            "-D heading=Licenza MIT (Expat): puoi usare, copiare, modificare e distribuire il programma liberamente, anche a pagamento, purché lo accompagni il testo qui sotto, che vale nell'originale inglese."
            -D output=${licence_page} -P ${windows_text_script}
        COMMAND_ERROR_IS_FATAL ANY)
    set_property(
        DIRECTORY
        APPEND
        PROPERTY CMAKE_CONFIGURE_DEPENDS LEGGIMI.txt.in LICENSE cmake/windows_text.cmake)

    # A Windows user finds everything at the top of the program's folder.
    install(TARGETS tempo_libero RUNTIME DESTINATION .)
    install(FILES ${windows_texts} DESTINATION .)
    # The page beside the program, which a double click opens in the
    # browser.
    set(page_arguments)
    if(tempo_libero_page_files)
        install(DIRECTORY "${tempo_libero_page_files}/" DESTINATION ${tempo_libero_page_folder})
        set(page_arguments -D "page_dir=${tempo_libero_page_files}"
                           -D "page_folder=${tempo_libero_page_folder}")
    endif()
    # The installer takes and removes these one by one, the page's too: its
    # bytes do not depend on the order a file system lists them in, and its
    # uninstaller deletes nothing else. The page's files are known once it
    # is built. The installer test checks the list against the ZIP.
    set(installed_files tempo_libero.exe LEGGIMI.txt LICENSE.txt)
    set(installed_files_nsh "${PROJECT_BINARY_DIR}/packaging/installed_files.nsh")
    add_custom_command(
        OUTPUT "${installed_files_nsh}"
        COMMAND "${CMAKE_COMMAND}" -D "files=${installed_files}" ${page_arguments}
                -D "output=${installed_files_nsh}" -P "${PROJECT_SOURCE_DIR}/cmake/nsis_files.cmake"
        DEPENDS "${PROJECT_SOURCE_DIR}/cmake/nsis_files.cmake" ${tempo_libero_page_stamp}
        COMMENT "Listing the installer's files"
        VERBATIM)
    add_custom_target(installer_files ALL DEPENDS "${installed_files_nsh}")
else()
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

    # The offline page in the data folder, and a second entry in the menu
    # that opens it in the default browser. The entry names the page by its
    # path, which is known only when installing: the packages' /usr, or the
    # prefix of a cmake --install.
    set(tempo_libero_page_launchable)
    if(tempo_libero_page_files)
        set(page_dir ${CMAKE_INSTALL_DATADIR}/${tempo_libero_debian_name}/${tempo_libero_page_folder})
        install(DIRECTORY "${tempo_libero_page_files}/" DESTINATION ${page_dir})
        set(page_entry "${PROJECT_BINARY_DIR}/packaging/tempo_libero_pagina.desktop")
        install(
            CODE "set(page_index \"\${CMAKE_INSTALL_PREFIX}/${page_dir}/index.html\")
configure_file(\"${PROJECT_SOURCE_DIR}/packaging/tempo_libero_pagina.desktop.in\" \"${page_entry}\" @ONLY)
file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES \"${page_entry}\")")
        set(tempo_libero_page_launchable
            "\n  <launchable type=\"desktop-id\">tempo_libero_pagina.desktop</launchable>")
        # The entry opens the page with xdg-open, and hides itself without it.
        set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
        set(page_rpm_recommends "\nRecommends: xdg-utils")
        # lintian wants the entry's command in the package; the override
        # says why it is not, and is for Debian alone.
        install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
                RENAME ${tempo_libero_debian_name})
        set(page_rpm_excluded "%exclude /usr/share/lintian/overrides/${tempo_libero_debian_name}")
    endif()

    # What software centres show of it: the AppStream file, its description
    # the packages' own, its releases the changelog's entries.
    tempo_libero_appstream_releases("${PROJECT_SOURCE_DIR}/packaging/changelog" appstream_releases)
    file(READ "${PROJECT_SOURCE_DIR}/packaging/description.txt" appstream_description)
    string(REPLACE "&" "&amp;" appstream_description "${appstream_description}")
    string(REPLACE "<" "&lt;" appstream_description "${appstream_description}")
    string(REPLACE ">" "&gt;" appstream_description "${appstream_description}")
    # One <p> for each paragraph, its lines indented under the first.
    string(STRIP "${appstream_description}" appstream_description)
    string(REGEX REPLACE "\n\n+" "</p>\n    <p>" appstream_description "${appstream_description}")
    string(REPLACE "\n" "\n       " appstream_description "${appstream_description}")
    string(REPLACE "</p>\n       " "</p>\n" appstream_description "${appstream_description}")
    set(appstream_description "    <p>${appstream_description}</p>\n")
    set(metainfo "${PROJECT_BINARY_DIR}/packaging/${tempo_libero_appstream_id}.metainfo.xml")
    configure_file("packaging/${tempo_libero_appstream_id}.metainfo.xml.in" "${metainfo}" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/changelog
                                                                   packaging/description.txt)
    install(FILES "${metainfo}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES "${icon_source}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    foreach(size IN LISTS hicolor_sizes)
        install(FILES "${icon_dir}/tempo_libero_${size}.png"
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME tempo_libero.png)
    endforeach()
endif()

set(CPACK_PACKAGE_NAME tempo_libero)
set(CPACK_PACKAGE_VENDOR "tempo_libero")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
if(WIN32)
    set(CPACK_GENERATOR ZIP NSIS64)
    # The ZIP's folder and the installer's default one.
    set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
    set(CPACK_RESOURCE_FILE_LICENSE "${licence_page}")
    # The installer's script is packaging/NSIS.template.in.
    set(CPACK_MODULE_PATH "${PROJECT_SOURCE_DIR}/packaging")
    set(CPACK_NSIS_MUI_ICON "${tempo_libero_icon}")
    set(CPACK_TEMPO_LIBERO_SIDEBAR "${tempo_libero_sidebar}")
    set(CPACK_TEMPO_LIBERO_EXE tempo_libero.exe)
    set(CPACK_TEMPO_LIBERO_INSTALLED_FILES "${PROJECT_BINARY_DIR}/packaging/installed_files.nsh")
    set(CPACK_TEMPO_LIBERO_DISPLAY_NAME "${tempo_libero_display_name}")
    set(CPACK_TEMPO_LIBERO_PUBLISHER "${tempo_libero_publisher}")
    set(CPACK_TEMPO_LIBERO_COPYRIGHT "${tempo_libero_copyright}")
    set(CPACK_TEMPO_LIBERO_SHORTCUT_DESCRIPTION "Quanto tempo libero ti resta oggi e come dividerlo")
    set(CPACK_TEMPO_LIBERO_PAGE_DISPLAY_NAME "${tempo_libero_page_display_name}")
    set(CPACK_TEMPO_LIBERO_PAGE_SHORTCUT_DESCRIPTION
        "Quanto tempo libero ti resta oggi, in una pagina che si apre nel browser")
    # The script's Italian is UTF-8, which makensis cannot tell by itself.
    set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "-INPUTCHARSET UTF8")
else()
    set(CPACK_GENERATOR DEB RPM)
endif()

# Files in the packages carry the release's date, not the build's.
tempo_libero_changelog_epoch("${PROJECT_SOURCE_DIR}/packaging/changelog"
                             CPACK_TEMPO_LIBERO_SOURCE_DATE_EPOCH)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/cpack_options.cmake")
# The files of a ZIP in sorted order, whatever the file system's order.
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/sorted_zip.cmake")
# A signed release signs the staged exe before it is packed.
if(WIN32)
    set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/sign_staged.cmake")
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

# The synopsis is the project's description; the text below it is
# packaging/description.txt, for the .deb, the RPMs and the software
# centres alike.
set(CPACK_DEBIAN_PACKAGE_NAME ${tempo_libero_debian_name})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
file(READ "${PROJECT_SOURCE_DIR}/packaging/description.txt" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The RPM for Fedora and openSUSE: the same files as the .deb, under the
# program's own name, which RPM allows.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
# The system's packages own these folders; the RPM owns only its files.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/applications /usr/share/doc /usr/share/icons /usr/share/icons/hicolor
    /usr/share/icons/hicolor/scalable /usr/share/icons/hicolor/scalable/apps /usr/share/man
    /usr/share/man/man1 /usr/share/metainfo /usr/share/lintian /usr/share/lintian/overrides)
set(CPACK_RPM_USER_FILELIST ${page_rpm_excluded})
foreach(size IN LISTS hicolor_sizes)
    list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
         /usr/share/icons/hicolor/${size}x${size} /usr/share/icons/hicolor/${size}x${size}/apps)
endforeach()
# The packager is the Debian package's maintainer. Two builds give the same
# bytes: no build host, and every time is the release's, taken from
# SOURCE_DATE_EPOCH.
set(CPACK_RPM_SPEC_MORE_DEFINE
    "%define packager ${CPACK_PACKAGE_CONTACT}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _build_id_links none${page_rpm_recommends}")
# The RPM's changelog is the Debian one, in RPM's form.
if(NOT WIN32)
    tempo_libero_rpm_changelog("${PROJECT_SOURCE_DIR}/packaging/changelog"
                               "${CPACK_RPM_PACKAGE_RELEASE}"
                               "${PROJECT_BINARY_DIR}/packaging/rpm_changelog")
    set(CPACK_RPM_CHANGELOG_FILE "${PROJECT_BINARY_DIR}/packaging/rpm_changelog")
endif()
include(CPack)
