/*
 * Copies the C library's message for an errno value into a string.
 */
#include "platform/system_error.h"

#include <cstring>

namespace qm {

std::string system_error_text(int code) { return std::strerror(code); }

}  // namespace qm
