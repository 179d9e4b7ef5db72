// What a "%s" conversion of the report gets for a record's string: its
// text, or "(null)" when the file left it absent, as text_or_null says.
// Record strings hold no NUL byte, so the whole text prints.
#pragma once

#include "unitfile/unit_record.h"

namespace qm {

inline const char* printf_text(const Text& t) { return t ? t->c_str() : "(null)"; }

}  // namespace qm
