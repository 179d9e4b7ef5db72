# The version qmview reports. The number is the project's; a build from a
# git checkout adds the commit it was built from, and ", modified" when
# the tracked files differ from that commit. The commit is looked up at
# every build, not only when CMake configures, so --version and the
# packages never name an older commit than the one built; a source tree
# without .git (a release tarball) gives the number alone.
#
# cmake/write_version.cmake writes two files into the build directory:
#   generated/app/build_version.h  QMVIEW_FULL_VERSION for the program
#   generated/build_version.cmake  the same for CPack, and the package's
#                                  version (see cmake/packaging.cmake)

find_package(Git QUIET)
set(QMVIEW_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
add_custom_target(qmview_build_version
  COMMAND ${CMAKE_COMMAND}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DVERSION=${PROJECT_VERSION}
    -DGIT=${GIT_EXECUTABLE}
    -DHEADER=${QMVIEW_GENERATED_DIR}/app/build_version.h
    -DCMAKE_FILE=${QMVIEW_GENERATED_DIR}/build_version.cmake
    -P ${CMAKE_CURRENT_LIST_DIR}/write_version.cmake
  BYPRODUCTS ${QMVIEW_GENERATED_DIR}/app/build_version.h
    ${QMVIEW_GENERATED_DIR}/build_version.cmake
  VERBATIM)

# The target whose sources include "app/build_version.h".
function(qmview_use_build_version target)
  target_include_directories(${target} PRIVATE ${QMVIEW_GENERATED_DIR})
  add_dependencies(${target} qmview_build_version)
endfunction()
