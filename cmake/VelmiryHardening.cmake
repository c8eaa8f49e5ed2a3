# Hardening of every target in an optimised build: the flags Debian's dpkg-buildflags gives, and PIE.
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Where dpkg-buildflags exists, the hardening flags are the words it gives with hardening=+all that it
# does not give with hardening=-all: stack protector, _FORTIFY_SOURCE, format checks, -z relro and
# -z now, without its -O2, -g and path maps, which stay the build type's. As Debian 13's dpkg-buildflags
# does, GCC 12 and later get _FORTIFY_SOURCE=3, which checks copies into buffers whose size is known
# only at run time (ours are all of that kind), and control-flow and stack-clash protection are added
# where the compiler knows them. Debian 12's C start files carry no control-flow marking, which would
# take it off the whole program, so the linker is told to mark the program (it only takes effect
# where every library loaded is marked too). Elsewhere, as on an RPM distribution, the packaging tools
# pass their own flags in CXXFLAGS and LDFLAGS.
# The flags apply to Release, RelWithDebInfo and MinSizeRel: _FORTIFY_SOURCE needs optimisation.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

option(VELMIRY_HARDENING "Harden optimised builds with the flags of dpkg-buildflags (where it exists)" ON)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)

# The words of `dpkg-buildflags --get FLAG` that hardening=+all adds to hardening=-all, into RESULT.
function(velmiry_dpkg_hardening_flags flag result)
    foreach(setting IN ITEMS +all -all)
        execute_process(
            COMMAND "${CMAKE_COMMAND}" -E env "DEB_BUILD_MAINT_OPTIONS=hardening=${setting}"
                "${VELMIRY_DPKG_BUILDFLAGS}" --get ${flag}
            OUTPUT_VARIABLE words OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "dpkg-buildflags --get ${flag} failed")
        endif()
        separate_arguments(words_${setting} UNIX_COMMAND "${words}")
    endforeach()
    list(REMOVE_ITEM words_+all ${words_-all})
    set(${result} ${words_+all} PARENT_SCOPE)
endfunction()

if(VELMIRY_HARDENING AND NOT VELMIRY_SANITIZE)
    set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    find_program(VELMIRY_DPKG_BUILDFLAGS dpkg-buildflags)
    if(VELMIRY_DPKG_BUILDFLAGS)
        velmiry_dpkg_hardening_flags(CPPFLAGS hardening_cppflags)
        velmiry_dpkg_hardening_flags(CXXFLAGS hardening_cxxflags)
        velmiry_dpkg_hardening_flags(LDFLAGS hardening_ldflags)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
            list(TRANSFORM hardening_cppflags REPLACE "^-D_FORTIFY_SOURCE=2$" "-D_FORTIFY_SOURCE=3")
        endif()
        message(STATUS "Hardening from dpkg-buildflags: ${hardening_cppflags} ${hardening_cxxflags} ${hardening_ldflags}")
        add_compile_options("$<${optimised}:${hardening_cppflags};${hardening_cxxflags}>")
        add_link_options("$<${optimised}:${hardening_ldflags}>")
    endif()
    foreach(flag IN ITEMS -fcf-protection -fstack-clash-protection)
        string(MAKE_C_IDENTIFIER "VELMIRY_HAS${flag}" known)
        check_cxx_compiler_flag(${flag} ${known})
        if(${known})
            add_compile_options("$<${optimised}:${flag}>")
        endif()
    endforeach()
    if(VELMIRY_HAS_fcf_protection)
        check_linker_flag(CXX "LINKER:-z,ibt,-z,shstk" VELMIRY_LINKER_MARKS_CET)
        if(VELMIRY_LINKER_MARKS_CET)
            add_link_options("$<${optimised}:LINKER:-z,ibt,-z,shstk>")
        endif()
    endif()
endif()
