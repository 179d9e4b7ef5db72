// UTF-8 text to code page 932 at run time, for text that comes from outside
// in UTF-8, such as a file name a browser gives: each character becomes its
// code, as the literals' are chosen, and each character the code page
// lacks, or byte that is no UTF-8, becomes '?', as a Windows file name does
// in code page 932.
#pragma once

#include <string>
#include <string_view>

namespace qm {

std::string cp932_from_utf8(std::string_view utf8);

}  // namespace qm
