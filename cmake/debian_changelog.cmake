# Run at build time (cmake/packaging.cmake): writes the Debian changelog
# of the package, compressed, with one entry for the version built.
#
#   cmake -DVERSION_FILE=generated/build_version.cmake -DMAINTAINER="..."
#         -DGZIP=/usr/bin/gzip -DOUTPUT=changelog.gz -P debian_changelog.cmake
#
# What changed in each release is in CHANGELOG.md; this entry tells which
# sources the package was built from.

include("${VERSION_FILE}")
set(text "qmview (${QMVIEW_PACKAGE_VERSION}) unstable; urgency=medium

  * qmview ${QMVIEW_FULL_VERSION}.

 -- ${MAINTAINER}  ${QMVIEW_SOURCE_DATE}
")
file(WRITE "${OUTPUT}.plain" "${text}")
execute_process(COMMAND "${GZIP}" -9nc "${OUTPUT}.plain" OUTPUT_FILE "${OUTPUT}"
  RESULT_VARIABLE failed)
file(REMOVE "${OUTPUT}.plain")
if(failed)
  message(FATAL_ERROR "gzip could not compress ${OUTPUT}")
endif()
