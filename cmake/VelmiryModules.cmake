# The program's modules: Qt plugins it loads itself at their first use, built and installed alike.
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up then links only what the task menu needs.
# They are installed in a folder of the program's own under the library folder; the program finds
# them there by its own place, or in the build tree when run from there (src/core/modules.cpp), never
# through a search path.
set(VELMIRY_MODULES_DIR "${CMAKE_INSTALL_LIBDIR}/velmiry/plugins")
set(VELMIRY_BUILD_MODULES "${PROJECT_BINARY_DIR}/modules")
file(RELATIVE_PATH VELMIRY_INSTALLED_MODULES "${CMAKE_INSTALL_FULL_BINDIR}"
    "${CMAKE_INSTALL_PREFIX}/${VELMIRY_MODULES_DIR}")

# velmiry_add_module(NAME SOURCES...): a module built into the build's module folder and installed
# into the program's.
function(velmiry_add_module name)
    qt_add_plugin(${name} SHARED)
    target_sources(${name} PRIVATE ${ARGN})
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${VELMIRY_BUILD_MODULES}"
        RUNTIME_OUTPUT_DIRECTORY "${VELMIRY_BUILD_MODULES}")
    install(TARGETS ${name} LIBRARY DESTINATION "${VELMIRY_MODULES_DIR}" RUNTIME DESTINATION "${VELMIRY_MODULES_DIR}")
endfunction()
