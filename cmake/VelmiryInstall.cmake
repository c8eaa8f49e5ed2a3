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
