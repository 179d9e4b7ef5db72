# What `cmake --install` puts under the prefix, and the packages CPack
# makes of the same: a .deb on Linux, a .zip on Windows (a MinGW build).
#
#   Linux    bin/qmview, share/man/man1/qmview.1.gz,
#            share/bash-completion/completions/qmview,
#            share/doc/qmview/{copyright,changelog.gz}: the copyright file
#            holds the licence, the changelog is made from CHANGELOG.md
#   Windows  qmview.exe, README.txt (the player's, doc/README-windows.txt),
#            qmview.txt (the manual page as text), CHANGELOG.txt and
#            LICENSE.txt, all in one folder
#
# The packages carry the version --version shows, the commit included for
# a build from a git checkout (cmake/version.cmake).
#
# Everything is installed as the component "qmview", and CPack installs
# that component by name: so CPack's install writes its list of files to
# install_manifest_qmview.txt, and the install_manifest.txt of a player's
# `cmake --install` in the same build folder, which the uninstall line
# reads, never lists the files a package owns.

include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME qmview)
set(doc_dir ${PROJECT_BINARY_DIR}/doc)
set(doc_script ${CMAKE_CURRENT_LIST_DIR}/doc_file.cmake)
# What doc_file.cmake and debian_changelog.cmake compress with.
set(gzip_script ${CMAKE_CURRENT_LIST_DIR}/write_gzipped.cmake)
# The project has no mail domain of its own: the reserved .invalid domain
# says so, where a made-up one could reach a stranger. A distributor sets
# their own.
set(QMVIEW_PACKAGE_MAINTAINER "qmview developers <developers@qmview.invalid>" CACHE STRING
  "Name and mail address of whoever answers for the packages")

if(WIN32)
  # One folder to unpack anywhere: the program beside its documents, each
  # as text a Windows editor reads.
  find_program(QMVIEW_GROFF groff)
  set(documents ${doc_dir}/README.txt ${doc_dir}/CHANGELOG.txt ${doc_dir}/LICENSE.txt)
  set(manual_command)
  if(QMVIEW_GROFF)
    list(APPEND documents ${doc_dir}/qmview.txt)
    set(manual_command COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/doc/qmview.1
      -DOUTPUT=${doc_dir}/qmview.txt -DVERSION=${PROJECT_VERSION} -DGROFF=${QMVIEW_GROFF}
      -DWINDOWS=ON -P ${doc_script})
  else()
    message(WARNING "groff is missing, so the manual page is left out of the "
      "installed files: apt-get install groff-base")
  endif()
  add_custom_command(OUTPUT ${documents}
    ${manual_command}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/doc/README-windows.txt
      -DOUTPUT=${doc_dir}/README.txt -DWINDOWS=ON -P ${doc_script}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/CHANGELOG.md
      -DOUTPUT=${doc_dir}/CHANGELOG.txt -DWINDOWS=ON -P ${doc_script}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/LICENSE
      -DOUTPUT=${doc_dir}/LICENSE.txt -DWINDOWS=ON -P ${doc_script}
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/qmview.1 ${PROJECT_SOURCE_DIR}/doc/README-windows.txt
      ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE ${doc_script}
    COMMENT "Setting the documents as Windows text"
    VERBATIM)
  add_custom_target(qmview_documents ALL DEPENDS ${documents})
  install(TARGETS qmview RUNTIME DESTINATION .)
  install(FILES ${documents} DESTINATION .)
else()
  find_program(QMVIEW_GZIP gzip)
  if(NOT QMVIEW_GZIP)
    message(FATAL_ERROR "gzip compresses the manual page: apt-get install gzip")
  endif()
  set(changelog_script ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake)
  add_custom_command(OUTPUT ${doc_dir}/qmview.1.gz
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/doc/qmview.1
      -DOUTPUT=${doc_dir}/qmview.1.gz -DVERSION=${PROJECT_VERSION} -DGZIP=${QMVIEW_GZIP}
      -P ${doc_script}
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/qmview.1 ${doc_script} ${gzip_script}
    COMMENT "Compressing the manual page"
    VERBATIM)
  # Rewritten whenever the version or the commit changes.
  add_custom_command(OUTPUT ${doc_dir}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -DVERSION_FILE=${QMVIEW_GENERATED_DIR}/build_version.cmake
      -DCHANGES=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DMAINTAINER=${QMVIEW_PACKAGE_MAINTAINER}
      -DGZIP=${QMVIEW_GZIP} -DOUTPUT=${doc_dir}/changelog.gz -P ${changelog_script}
    DEPENDS ${QMVIEW_GENERATED_DIR}/build_version.cmake ${PROJECT_SOURCE_DIR}/CHANGELOG.md
      ${changelog_script} ${gzip_script}
    COMMENT "Writing the package's changelog"
    VERBATIM)
  add_custom_target(qmview_documents ALL
    DEPENDS ${doc_dir}/qmview.1.gz ${doc_dir}/changelog.gz)
  add_dependencies(qmview_documents qmview_build_version)

  install(TARGETS qmview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${doc_dir}/qmview.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/completion/qmview.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME qmview)
  install(FILES ${PROJECT_SOURCE_DIR}/doc/copyright ${doc_dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# -- CPack --------------------------------------------------------------------

set(CPACK_PACKAGE_NAME qmview)
set(CPACK_PACKAGE_VENDOR "the qmview developers")
set(CPACK_PACKAGE_CONTACT "${QMVIEW_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for the unit data files of a mech-battle game")
# Lines of at most 72 characters, as the Debian tools want them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "qmview shows each unit data file of the game (Shift-JIS text of 367"
  "fields) as a fixed-column Japanese report: the pilot and the battle"
  "record, the mechanic, the funds, and the mech body with its frame,"
  "engine, armour, equipment and weapons, together with the figures the"
  "file does not hold, such as the total weight, reaction and movement,"
  "the hit and evasion modifiers and the shield values. It also checks"
  "files against the layout (--check) and writes them as JSON (--json).")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# BUILD_DIR;PROJECT;COMPONENT;SUBDIRECTORY: the component by name (above).
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};qmview;qmview;/")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # Depends: from the libraries the binary needs, by dpkg-shlibdeps.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The completion does its work without the bash-completion package, which
  # only loads it on demand.
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
endif()
# The version with its commit is known once the program is built; CPack
# reads it when it packages.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_version.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
  "include(\"${QMVIEW_GENERATED_DIR}/build_version.cmake\")
set(CPACK_PACKAGE_VERSION \"\${QMVIEW_PACKAGE_VERSION}\")
set(CPACK_DEBIAN_PACKAGE_VERSION \"\${QMVIEW_PACKAGE_VERSION}\")
set(CPACK_PACKAGE_FILE_NAME \"qmview-\${QMVIEW_PACKAGE_VERSION}-\${CPACK_SYSTEM_NAME}\")
")
include(CPack)
