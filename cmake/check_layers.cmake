# Checks that the sources of the layers include only their own layer and the
# layers below it, and stops with the offending lines when one does not:
#
#   cmake -DROOT=DIR -DLAYERS="platform;sjis;..." [-DLAYER=NAME]
#         [-DSTAMP=FILE] -P cmake/check_layers.cmake
#
# LAYERS lists the layers lowest first. With LAYER only that layer's folder
# is checked (the build runs one check per layer, each before its library
# is compiled); without it, every layer's. STAMP is touched when the check
# passes.
#
# The rules, for every .h, .cpp and .inc under a layer's folder:
#  - an include whose path starts with a layer's name, in quotes or angle
#    brackets, names that layer or one below it;
#  - only platform/ includes the code of one system (platform/posix/,
#    platform/windows/, platform/wasm/);
#  - only a test (*_test.cpp) includes the shared test helpers (support/);
#  - an include of a name with no folder ("cp932_table.inc") names a file
#    beside the one that includes it, and no other path reaches outside
#    the layers.
# A header of the system or of a library ("gtest/gtest.h", "windows.h")
# starts with no layer's name and passes.
cmake_minimum_required(VERSION 3.20)

if(NOT DEFINED ROOT OR NOT DEFINED LAYERS)
  message(FATAL_ERROR "usage: cmake -DROOT=DIR -DLAYERS=\"a;b;c\" [-DLAYER=a] [-DSTAMP=FILE] -P check_layers.cmake")
endif()
string(REPLACE "," ";" LAYERS "${LAYERS}")
if(DEFINED LAYER AND NOT LAYER STREQUAL "")
  set(checked ${LAYER})
else()
  set(checked ${LAYERS})
endif()
string(REPLACE ";" " < " order "${LAYERS}")

# The line number of the first line of `text` that is `line`.
function(line_number text line out)
  string(FIND "${text}" "${line}" at)
  string(SUBSTRING "${text}" 0 ${at} before)
  string(REGEX MATCHALL "\n" ends "${before}")
  list(LENGTH ends n)
  math(EXPR n "${n} + 1")
  set(${out} ${n} PARENT_SCOPE)
endfunction()

set(faults)
foreach(layer ${checked})
  list(FIND LAYERS ${layer} rank)
  if(rank EQUAL -1)
    message(FATAL_ERROR "check_layers: ${layer} is not one of the layers ${LAYERS}")
  endif()
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp
       ${ROOT}/${layer}/*.inc)
  list(SORT files)
  foreach(file ${files})
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    if(NOT includes)
      continue()
    endif()
    file(READ ${ROOT}/${file} text)
    get_filename_component(folder ${file} DIRECTORY)
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" name "${line}")
      set(why)
      if(name MATCHES "^([^/]+)/")
        set(top ${CMAKE_MATCH_1})
        list(FIND LAYERS ${top} top_rank)
        if(top_rank GREATER rank)
          set(why "${top}/ is above ${layer}/")
        elseif(name MATCHES "^platform/(posix|windows|wasm)/" AND NOT layer STREQUAL "platform")
          set(why "the code of one system stays inside platform/")
        elseif(top STREQUAL "support")
          if(NOT file MATCHES "_test\\.cpp$")
            set(why "only tests include the test helpers")
          endif()
        elseif(top_rank EQUAL -1 AND line MATCHES "\"")
          set(why "${top}/ is not a layer")
        endif()
      elseif(line MATCHES "\"" AND NOT EXISTS ${ROOT}/${folder}/${name})
        set(why "no such file beside it")
      endif()
      if(why)
        line_number("${text}" "${line}" n)
        list(APPEND faults "${file}:${n}: error: ${layer}/ includes ${name}: ${why}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  foreach(fault ${faults})
    message(NOTICE "${fault}")
  endforeach()
  message(FATAL_ERROR "A layer includes only itself and the layers below it (${order}).")
endif()
if(DEFINED STAMP)
  # Ninja makes the folder of an output before it runs the command; make
  # does not.
  get_filename_component(stamp_dir ${STAMP} DIRECTORY)
  file(MAKE_DIRECTORY ${stamp_dir})
  file(TOUCH ${STAMP})
endif()
