# Writes the C++ source of platform/embedded_catalogs.h's table: each
# compiled catalog as an array of its bytes, named by its language.
#
#   cmake -DCATALOGS="ja=locale/ja/LC_MESSAGES/qmview.mo|..." -DOUTPUT=FILE.cpp -P embed_catalogs.cmake
string(REPLACE "|" ";" catalogs "${CATALOGS}")
set(arrays "")
set(entries "")
set(index 0)
foreach(catalog ${catalogs})
  string(REGEX MATCH "^([^=]+)=(.*)$" matched "${catalog}")
  if(NOT matched)
    message(FATAL_ERROR "embed_catalogs: '${catalog}' is not LANGUAGE=FILE")
  endif()
  set(language ${CMAKE_MATCH_1})
  file(READ ${CMAKE_MATCH_2} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # Sixteen bytes a line.
  string(REPEAT "[0-9a-f]" 32 line_pattern)
  string(REGEX REPLACE "(${line_pattern})" "\\1\n" lines "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${lines}")
  string(REPLACE "\n" "\n    " bytes "${bytes}")
  string(APPEND arrays "// ${language}: ${size} bytes.\n"
    "const unsigned char kCatalog${index}[] = {\n    ${bytes}};\n\n")
  string(APPEND entries "    {\"${language}\", as_text(kCatalog${index})},\n")
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  string(CONCAT content "namespace qm {\n\n"
    "std::span<const EmbeddedCatalog> embedded_catalogs() { return {}; }\n")
else()
  string(CONCAT content "namespace qm {\nnamespace {\n\n"
    "template <std::size_t N>\n"
    "std::string_view as_text(const unsigned char (&bytes)[N]) {\n"
    "  return {reinterpret_cast<const char*>(bytes), N};\n}\n\n"
    "${arrays}const EmbeddedCatalog kCatalogs[] = {\n${entries}};\n\n}  // namespace\n\n"
    "std::span<const EmbeddedCatalog> embedded_catalogs() { return kCatalogs; }\n")
endif()
string(APPEND content "\n}  // namespace qm\n")
string(PREPEND content "// Generated from po/ by cmake/embed_catalogs.cmake: do not edit.\n"
  "#include \"platform/embedded_catalogs.h\"\n\n#include <cstddef>\n\n")
file(WRITE ${OUTPUT}.new "${content}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
