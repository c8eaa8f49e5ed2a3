# Helpers for the install rules shared by the desktop files and the packages.
# SPDX-License-Identifier: GPL-3.0-or-later
include(GNUInstallDirs)

find_program(VELMIRY_GZIP gzip)

# Installs FILE into DESTINATION compressed with `gzip -9n` (no name or time stamp inside, so the
# result is reproducible), or as it is where gzip is missing; the compressed file is added to OUTPUTS.
function(velmiry_install_compressed file destination outputs)
    if(NOT VELMIRY_GZIP)
        install(FILES "${file}" DESTINATION "${destination}")
        return()
    endif()
    get_filename_component(name "${file}" NAME)
    set(compressed "${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}.gz")
    add_custom_command(OUTPUT "${compressed}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/compressed"
        COMMAND ${CMAKE_COMMAND} -E copy "${file}" "${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}"
        COMMAND "${VELMIRY_GZIP}" -9nf "${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}"
        DEPENDS "${file}"
        COMMENT "Compressing ${name}"
        VERBATIM)
    install(FILES "${compressed}" DESTINATION "${destination}")
    set(${outputs} ${${outputs}} "${compressed}" PARENT_SCOPE)
endfunction()

# The changelog entries of FILE (items starting with "* ", their further lines indented by two) as
# Debian's changelog writes them into DEB_RESULT and as RPM's %changelog writes them into RPM_RESULT.
function(velmiry_changelog_items file deb_result rpm_result)
    file(STRINGS "${file}" lines ENCODING UTF-8)
    set(deb "")
    set(rpm "")
    foreach(line IN LISTS lines)
        string(APPEND deb "  ${line}\n")
        string(REGEX REPLACE "^\\* " "- " line "${line}")
        string(APPEND rpm "${line}\n")
    endforeach()
    string(STRIP "${deb}" deb)
    string(STRIP "${rpm}" rpm)
    set(${deb_result} "  ${deb}" PARENT_SCOPE)
    set(${rpm_result} "${rpm}" PARENT_SCOPE)
endfunction()
