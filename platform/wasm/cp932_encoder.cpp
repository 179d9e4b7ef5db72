// WebAssembly has no converter of the system's: the table of our own
// takes its place, with the systems' choice among codes that name one
// character.
#include "platform/cp932_encoder.h"

#include "platform/cp932_table_encoder.h"

namespace qm {

std::optional<Cp932Text> utf8_to_cp932(std::string_view utf8, std::string_view replacement) {
  return utf8_to_cp932_by_table(utf8, replacement);
}

}  // namespace qm
