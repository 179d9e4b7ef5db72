# Included by the build-time scripts that make a compressed document
# (doc_file.cmake, debian_changelog.cmake):
#
#   write_gzipped(OUTPUT TEXT)   writes TEXT to OUTPUT, compressed by ${GZIP}
#
# as Debian wants it: gzip -9n keeps no name or time stamp, so the same
# text gives the same bytes.
function(write_gzipped output text)
  file(WRITE "${output}.plain" "${text}")
  execute_process(COMMAND "${GZIP}" -9nc "${output}.plain" OUTPUT_FILE "${output}"
    RESULT_VARIABLE failed)
  file(REMOVE "${output}.plain")
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${output}")
  endif()
endfunction()
