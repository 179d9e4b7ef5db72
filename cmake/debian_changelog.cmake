# Run at build time (cmake/packaging.cmake): writes the Debian changelog
# of the package, compressed: one entry for the version built, holding
# what CHANGELOG.md says of each version, newest first.
#
#   cmake -DVERSION_FILE=generated/build_version.cmake -DCHANGES=CHANGELOG.md
#         -DMAINTAINER="..." -DGZIP=/usr/bin/gzip -DOUTPUT=changelog.gz
#         -P debian_changelog.cmake
#
# A Debian changelog dates each entry, and CHANGELOG.md dates none, so the
# versions are headings inside the one entry, dated as the sources are:
# "## 1.1.0" becomes "  qmview 1.1.0:", a "- " item a "  * " one, and
# every other line is indented by two more spaces.

include("${VERSION_FILE}")
# One list element a line; a semicolon, CMake's list separator, is held
# as a control character meanwhile.
file(READ "${CHANGES}" text)
string(ASCII 1 semicolon)
string(REPLACE ";" "${semicolon}" text "${text}")
string(REPLACE "\r" "" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(body "")
set(started OFF)
foreach(line IN LISTS lines)
  if(line MATCHES "^## (.*)$")
    set(started ON)
    string(APPEND body "  qmview ${CMAKE_MATCH_1}:\n")
  elseif(NOT started)
  elseif(line STREQUAL "")
    string(APPEND body "\n")
  elseif(line MATCHES "^- (.*)$")
    string(APPEND body "  * ${CMAKE_MATCH_1}\n")
  else()
    string(APPEND body "  ${line}\n")
  endif()
endforeach()
if(NOT started)
  message(FATAL_ERROR "${CHANGES} has no \"## VERSION\" heading")
endif()
string(REGEX REPLACE "\n+$" "\n" body "${body}")
string(REPLACE "${semicolon}" ";" body "${body}")
set(text "qmview (${QMVIEW_PACKAGE_VERSION}) unstable; urgency=medium

${body}
 -- ${MAINTAINER}  ${QMVIEW_SOURCE_DATE}
")
include("${CMAKE_CURRENT_LIST_DIR}/write_gzipped.cmake")
write_gzipped("${OUTPUT}" "${text}")
