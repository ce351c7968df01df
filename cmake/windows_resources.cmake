# The exe's properties on Windows: version, Italian description, product
# name, copyright and the icon, from the project's own facts. Included by
# packaging.cmake, which sets the tempo_libero_* names used here.

set(icon_file "${tempo_libero_icon}")
set(tempo_libero_file_description "Tempo libero: quanto ne resta oggi e come dividerlo")
configure_file(packaging/tempo_libero.rc.in "${PROJECT_BINARY_DIR}/packaging/tempo_libero.rc" @ONLY)
target_sources(tempo_libero PRIVATE "${PROJECT_BINARY_DIR}/packaging/tempo_libero.rc")
set_source_files_properties("${PROJECT_BINARY_DIR}/packaging/tempo_libero.rc"
                            PROPERTIES OBJECT_DEPENDS "${tempo_libero_icon}")

# The linker writes the time of the link into the PE header unless told
# not to: without it two builds of the same sources differ.
target_link_options(tempo_libero PRIVATE LINKER:--no-insert-timestamp)
