// Code page 932 to UTF-8 from a table of our own, for the systems that
// bring no converter (the WebAssembly build); the table is generated from
// the same source as the literals' (tools/gen_cp932_table.py) and decodes
// every code as Windows and iconv decode it.
//
// It takes text as Cp932Decoder::convert does and answers the same way:
// whole characters in, as much UTF-8 as fits out, a stop at the first
// character the code page lacks.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/cp932_decoder.h"

namespace qm {

Cp932Decoder::Step convert_cp932_by_table(std::string_view text, char* dst, std::size_t room);

}  // namespace qm
