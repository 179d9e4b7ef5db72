// A file name as it is typed at the system's command prompt, for a command
// that a message suggests: quoted when it holds anything but letters,
// digits and . _ / + , : @ % = - (a POSIX shell: in single quotes, each
// single quote as '\''; Windows: in double quotes, which no name holds).
#pragma once

#include <string>
#include <string_view>

namespace qm {

std::string quoted_for_shell(std::string_view name);

// Not empty, and only the characters no prompt reads specially.
constexpr bool is_plain_for_shell(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 std::string_view("._/+,:@%=-").find(c) != std::string_view::npos;
    if (!plain) return false;
  }
  return true;
}

}  // namespace qm
