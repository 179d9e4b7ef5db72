// What the page's two bindings share (web/bindings.cpp, web/editor.cpp):
// text as --utf8 writes it, and the detail levels as the page gives them.
#pragma once

#include <emscripten/val.h>

#include <string>
#include <string_view>

#include "report/report_options.h"

namespace qm {

// Shift-JIS to UTF-8 as --utf8 writes it into a file or a pipe.
std::string page_utf8(std::string_view cp932);

// The levels as the player typed them, one string a section, read by the
// command line's own parser.
ReportOptions page_report_options(const emscripten::val& levels);

}  // namespace qm
