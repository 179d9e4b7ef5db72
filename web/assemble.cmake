# Puts the page together: page.html with its style, the module and the
# page's scripts written into it, so that the one file holds everything.
#   cmake -DTEMPLATE=... -DSTYLES=a.css,b.css -DEARLY_SCRIPTS=a.js -DSCRIPTS=b.js,c.js
#     -DCATALOGS=... -DMODULE=... -DOUTPUT=... -P assemble.cmake
# The styles and the scripts each go in the order given, one after the
# other: EARLY_SCRIPTS at @EARLY_SCRIPT@, before the module, SCRIPTS at
# @SCRIPT@. The compiled catalogs (CATALOGS, a list "ja=FILE.mo|...") take
# the place of the scripts' /*@CATALOGS@*/, each as the hex digits of its
# bytes.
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
read_all("${EARLY_SCRIPTS}" early_script)
read_all("${SCRIPTS}" script)

string(REPLACE "|" ";" catalog_list "${CATALOGS}")
set(catalogs "")
foreach(catalog ${catalog_list})
  string(REGEX MATCH "^([a-zA-Z_@]+)=(.*)$" matched "${catalog}")
  if(NOT matched)
    message(FATAL_ERROR "assemble: '${catalog}' is not LANGUAGE=FILE")
  endif()
  file(READ ${CMAKE_MATCH_2} hex HEX)
  string(APPEND catalogs "'${CMAKE_MATCH_1}': '${hex}', ")
endforeach()
if(catalogs)
  string(FIND "${early_script}${script}" "/*@CATALOGS@*/" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no script has /*@CATALOGS@*/ for the catalogs")
  endif()
  string(REPLACE "/*@CATALOGS@*/" "${catalogs}" early_script "${early_script}")
  string(REPLACE "/*@CATALOGS@*/" "${catalogs}" script "${script}")
endif()

# Inlined text must not end its element early: the HTML parser ends a
# script at the first "</script" whatever the script means by it.
foreach(part style module early_script script)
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

foreach(marker STYLE EARLY_SCRIPT SCRIPT MODULE)
  string(FIND "${page}" "@${marker}@" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no @${marker}@")
  endif()
endforeach()
# The module last: it is generated, and no marker can then come from it.
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@EARLY_SCRIPT@" "${early_script}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
string(REPLACE "@MODULE@" "${module}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
