#include "platform/system_error.h"

#include <cerrno>
#include <cstring>

namespace qm {

std::string system_error_text(int code) { return std::strerror(code); }

bool is_broken_pipe(int code) { return code == EPIPE; }

}  // namespace qm
