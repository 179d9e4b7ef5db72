# Run at build time by the target qmview_build_version (cmake/version.cmake):
#   cmake -DSOURCE_DIR=... -DVERSION=1.1.0 -DGIT=/usr/bin/git
#         -DHEADER=.../build_version.h -DCMAKE_FILE=.../build_version.cmake
#         -P write_version.cmake
# Each file is rewritten only when its text changes, so that a build at
# the same commit recompiles nothing.

set(commit "")
set(modified FALSE)
set(commit_date "")
set(source_date "")
# .git is a directory in a clone and a file in a worktree; either way the
# source tree is the top of a checkout, not a tarball unpacked inside one.
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
    OUTPUT_VARIABLE commit RESULT_VARIABLE failed
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(failed OR NOT commit MATCHES "^[0-9a-f]+$")
    set(commit "")
  else()
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
      OUTPUT_VARIABLE changes RESULT_VARIABLE failed ERROR_QUIET)
    if(failed OR NOT changes STREQUAL "")
      set(modified TRUE)
    endif()
    # The day of the commit, in UTC: it orders the package versions of
    # builds between two releases.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0
        "${GIT}" -C "${SOURCE_DIR}" show -s --format=%cd --date=format-local:%Y%m%d HEAD
      OUTPUT_VARIABLE commit_date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT commit_date MATCHES "^[0-9]+$")
      set(commit_date "")
    endif()
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" show -s --format=%cD HEAD
      OUTPUT_VARIABLE source_date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
# The date of the sources as mail gives dates (the Debian changelog's
# form): the commit's, else when the top-level CMakeLists.txt last changed.
if(NOT source_date MATCHES "^[A-Z][a-z][a-z], ")
  file(TIMESTAMP "${SOURCE_DIR}/CMakeLists.txt" source_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()

# 1.1.0 (commit 0123456789ab, modified) for --version; for the packages
# 1.1.0+git20261221.0123456789ab.modified, which sorts after 1.1.0 and
# before the next release as Debian compares versions.
set(full_version "${VERSION}")
set(package_version "${VERSION}")
if(commit)
  set(full_version "${VERSION} (commit ${commit}")
  set(package_version "${VERSION}+git")
  if(commit_date)
    string(APPEND package_version "${commit_date}.")
  endif()
  string(APPEND package_version "${commit}")
  if(modified)
    string(APPEND full_version ", modified")
    string(APPEND package_version ".modified")
  endif()
  string(APPEND full_version ")")
endif()

function(write_if_changed file text)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${text}")
endfunction()

write_if_changed("${HEADER}" "// Written at build time by cmake/write_version.cmake.
#pragma once
#define QMVIEW_FULL_VERSION \"${full_version}\"
")
write_if_changed("${CMAKE_FILE}" "# Written at build time by cmake/write_version.cmake.
set(QMVIEW_FULL_VERSION \"${full_version}\")
set(QMVIEW_PACKAGE_VERSION \"${package_version}\")
set(QMVIEW_SOURCE_DATE \"${source_date}\")
")
