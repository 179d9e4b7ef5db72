# Puts the page together: page.html with its style, the module and the
# page's scripts written into it, so that the one file holds everything.
#   cmake -DTEMPLATE=... -DSTYLES=a.css,b.css -DSCRIPTS=a.js,b.js -DMODULE=... -DOUTPUT=...
#     -P assemble.cmake
# The styles and the scripts each go in the order given, one after the other.
cmake_minimum_required(VERSION 3.20)

file(READ ${TEMPLATE} page)
file(READ ${MODULE} module)
# The files of a comma-separated list, one after the other.
function(read_all list out)
  string(REPLACE "," ";" files "${list}")
  set(text "")
  foreach(file IN LISTS files)
    file(READ ${file} part)
    string(APPEND text "${part}\n")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
read_all("${STYLES}" style)
read_all("${SCRIPTS}" script)

# Inlined text must not end its element early: the HTML parser ends a
# script at the first "</script" whatever the script means by it.
foreach(part style module script)
  string(TOLOWER "${${part}}" lower)
  if(part STREQUAL style)
    set(closing "</style")
  else()
    set(closing "</script")
  endif()
  string(FIND "${lower}" "${closing}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the ${part} holds \"${closing}\" and cannot be inlined")
  endif()
endforeach()

foreach(marker STYLE SCRIPT MODULE)
  string(FIND "${page}" "@${marker}@" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no @${marker}@")
  endif()
endforeach()
# The module last: it is generated, and no marker can then come from it.
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
string(REPLACE "@MODULE@" "${module}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
