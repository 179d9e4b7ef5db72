// Byte strings written as their values, for texts that no literal can
// spell: malformed Shift-JIS, lone lead bytes, trail bytes out of place.
#pragma once

#include <initializer_list>
#include <string>

namespace qm::test {

inline std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

}  // namespace qm::test
