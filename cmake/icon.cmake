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

# The drawing on an opaque square of the page's background, as a phone's
# home screen wants it: an iPhone fills transparent corners with black,
# and a maskable icon keeps its drawing inside the middle 80 per cent,
# which every mask shape leaves whole.
function(tempo_libero_draw_opaque_icon size drawing_size png)
    get_filename_component(png_dir "${png}" DIRECTORY)
    math(EXPR margin "(${size} - ${drawing_size}) / 2")
    add_custom_command(
        OUTPUT "${png}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${png_dir}"
        COMMAND "${RSVG_CONVERT_EXECUTABLE}" --background-color "#fdfdfb" --page-width ${size}
                --page-height ${size} --left ${margin} --top ${margin} --width ${drawing_size}
                --height ${drawing_size} --output "${png}" "${icon_source}"
        DEPENDS "${icon_source}"
        COMMENT "Drawing the opaque icon at ${size} px"
        VERBATIM)
endfunction()
