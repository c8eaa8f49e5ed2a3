# Fails when the metainfo FILE names a web address other than WEB, the one the build set (none when empty).
# SPDX-License-Identifier: GPL-3.0-or-later
file(READ "${FILE}" metainfo)
string(REGEX MATCHALL "https?://[^<\"]*" addresses "${metainfo}")
foreach(address IN LISTS addresses)
    if(WEB STREQUAL "" OR NOT address MATCHES "^${WEB}")
        message(FATAL_ERROR "${FILE} names ${address}, which the build did not set")
    endif()
endforeach()
if(metainfo MATCHES "example\\.(org|com|net)")
    message(FATAL_ERROR "${FILE} names an example address")
endif()
