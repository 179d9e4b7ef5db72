/*
 * Answers with a constant: file names here are code page 932.
 */
#include "platform/file_name_text.h"

namespace qm {

bool file_names_are_cp932() { return true; }

}  // namespace qm
