# Fails when appstreamcli reports anything about the metainfo FILE, pedantic hints included, or when its
# developer is not DEVELOPER with a name.
# SPDX-License-Identifier: GPL-3.0-or-later
execute_process(COMMAND appstreamcli --version OUTPUT_VARIABLE version)
execute_process(COMMAND appstreamcli validate --pedantic --no-net --explain "${FILE}"
    RESULT_VARIABLE failed OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
string(REGEX MATCHALL "(^|\n)[EWIP]: [^\n]*" issues "${report}")
# Validators before AppStream 1.0 (Debian 12 has 0.16) do not know the developer element of 1.0, which
# replaced developer_name; the element is checked here instead.
if(version MATCHES "AppStream version: 0\\.")
    list(FILTER issues EXCLUDE REGEX ": unknown-tag developer$")
endif()
if(failed OR issues)
    message(FATAL_ERROR "appstreamcli reports on ${FILE}:${issues}")
endif()
file(READ "${FILE}" metainfo)
if(NOT metainfo MATCHES "<developer id=\"${DEVELOPER}\">[ \n]*<name>[^<]+</name>[ \n]*</developer>")
    message(FATAL_ERROR "${FILE} does not name its developer ${DEVELOPER} with a name")
endif()
