// In what form the system gives file names.
//
// On POSIX a name is bytes in the locale's encoding, not code page 932
// (sjis/utf8_text.h shows one that is UTF-8 as it is). On Windows the
// arguments reach the program already converted from the system's UTF-16
// to code page 932 (platform/arguments.h), so every name is code page 932
// there.
#pragma once

namespace qm {

bool file_names_are_cp932();

}  // namespace qm
