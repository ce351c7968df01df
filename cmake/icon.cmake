# Every picture of the icon is drawn at build time from one hand-written
# drawing, packaging/tempo_libero.svg, with rsvg-convert (librsvg2-bin):
# the packages' icons and the web page's alike.
set(icon_source "${PROJECT_SOURCE_DIR}/packaging/tempo_libero.svg")
find_program(RSVG_CONVERT_EXECUTABLE rsvg-convert REQUIRED)
# Ninja makes an output's folder by itself, Unix Makefiles does not: the
# rule makes it first, whatever the generator.
function(tempo_libero_draw_icon size png)
    get_filename_component(png_dir "${png}" DIRECTORY)
    add_custom_command(
        OUTPUT "${png}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${png_dir}"
        COMMAND "${RSVG_CONVERT_EXECUTABLE}" --width ${size} --height ${size} --output "${png}"
                "${icon_source}"
        DEPENDS "${icon_source}"
        COMMENT "Drawing the icon at ${size} px"
        VERBATIM)
endfunction()
