# Writes the RPM spec file of the source tarball from the project's one
# version, description and changelog:
#
#   cmake -D source_dir=DIR -D output=FILE -P rpm_spec.cmake

cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/changelog_date.cmake")

file(STRINGS "${source_dir}/VERSION" version LIMIT_COUNT 1)
# The summary is project()'s description, the ID is the packages'.
file(READ "${source_dir}/CMakeLists.txt" top_list)
if(NOT top_list MATCHES "DESCRIPTION \"([^\"]+)\"")
    message(FATAL_ERROR "no DESCRIPTION in project() of ${source_dir}/CMakeLists.txt")
endif()
set(summary "${CMAKE_MATCH_1}")
file(READ "${source_dir}/cmake/packaging.cmake" packaging_list)
if(NOT packaging_list MATCHES "set\\(tempo_libero_appstream_id ([^)]+)\\)")
    message(FATAL_ERROR "no AppStream ID in ${source_dir}/cmake/packaging.cmake")
endif()
set(appstream_id "${CMAKE_MATCH_1}")
file(READ "${source_dir}/packaging/description.txt" description)
string(STRIP "${description}" description)
set(changelog_file "${output}.changelog")
tempo_libero_rpm_changelog("${source_dir}/packaging/changelog" 1 "${changelog_file}")
file(READ "${changelog_file}" changelog)
file(REMOVE "${changelog_file}")
string(STRIP "${changelog}" changelog)
# rpmbuild reads % as the start of a macro.
foreach(text summary description changelog)
    string(REPLACE "%" "%%" ${text} "${${text}}")
endforeach()
configure_file("${source_dir}/packaging/tempo_libero.spec.in" "${output}" @ONLY)
