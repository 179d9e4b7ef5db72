// UTF-8 to code page 932 from the table of our own (cp932_table_decoder.h),
// for the systems that bring no converter (the WebAssembly build). A
// character that the code page holds under two codes gets the one that
// iconv and Windows give it: the JIS X 0208 code first, then NEC row 13,
// then the IBM extensions, the NEC selection of them last. Nine characters
// that the code page does not hold but iconv gives a code of one that
// looks the same (¢ £ ¥ ¬ — ‖ ‾ − 〜) get that code too, as the command
// line does on the systems with iconv, so that the page reads a UTF-8
// file as the command line there does.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/cp932_encoder.h"

namespace qm {

// Converts as Cp932Encoder::convert does and answers the same way.
Cp932Encoder::Step encode_cp932_by_table(std::string_view utf8, char* dst, std::size_t room);

}  // namespace qm
