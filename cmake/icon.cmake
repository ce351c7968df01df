# Every picture of the icon is drawn at build time from one hand-written
# drawing, packaging/tempo_libero.svg, with rsvg-convert (librsvg2-bin):
# the packages' icons and the web page's alike.
set(icon_source "${PROJECT_SOURCE_DIR}/packaging/tempo_libero.svg")
find_program(RSVG_CONVERT_EXECUTABLE rsvg-convert REQUIRED)
function(tempo_libero_draw_icon size png)
    add_custom_command(
        OUTPUT "${png}"
        COMMAND "${RSVG_CONVERT_EXECUTABLE}" --width ${size} --height ${size} --output "${png}"
                "${icon_source}"
        DEPENDS "${icon_source}"
        COMMENT "Drawing the icon at ${size} px"
        VERBATIM)
endfunction()
