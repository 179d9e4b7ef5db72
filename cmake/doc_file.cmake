# Run at build time (cmake/packaging.cmake) to make an installed document
# of a source one:
#
#   cmake -DINPUT=doc/qmview.1 -DOUTPUT=FILE [-DVERSION=1.1.0]
#         [-DGROFF=/usr/bin/groff] [-DGZIP=/usr/bin/gzip] [-DWINDOWS=ON]
#         -P doc_file.cmake
#
#   VERSION  the manual page's header line names this version
#   GROFF    the manual page is set as plain UTF-8 text, 78 columns
#   GZIP     OUTPUT is compressed as Debian wants it (gzip -9n: no name
#            or time stamp, so the same input gives the same bytes)
#   WINDOWS  CR LF line ends and a byte order mark, so that every Windows
#            editor reads the text, Japanese included, as UTF-8

file(READ "${INPUT}" text)
if(VERSION)
  string(REGEX REPLACE "(^|\n)(\\.TH [^\n]*)\"qmview [^\"]*\"" "\\1\\2\"qmview ${VERSION}\""
    text "${text}")
endif()
get_filename_component(dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
if(GROFF)
  file(WRITE "${OUTPUT}.man" "${text}")
  # -k reads the UTF-8 source; no hyphenation, and -P-cbou leaves plain
  # characters without the overstrikes and escapes of a terminal.
  execute_process(COMMAND "${GROFF}" -k -man -Tutf8 -rHY=0 -rLL=78n -P-cbou "${OUTPUT}.man"
    OUTPUT_VARIABLE text RESULT_VARIABLE failed ERROR_VARIABLE errors)
  file(REMOVE "${OUTPUT}.man")
  if(failed OR NOT errors STREQUAL "")
    message(FATAL_ERROR "groff could not set ${INPUT}: ${errors}")
  endif()
endif()
if(WINDOWS)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  string(ASCII 239 187 191 byte_order_mark)
  string(PREPEND text "${byte_order_mark}")
endif()
if(GZIP)
  include("${CMAKE_CURRENT_LIST_DIR}/write_gzipped.cmake")
  write_gzipped("${OUTPUT}" "${text}")
else()
  file(WRITE "${OUTPUT}" "${text}")
endif()
