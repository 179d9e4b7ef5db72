// WebAssembly has no converter of the system's: the table of our own
// takes its place, with the systems' choice among codes that name one
// character.
#include "platform/cp932_encoder.h"

#include "platform/cp932_table_encoder.h"

namespace qm {

// The table needs no state; the handle only tells that it is there.
Cp932Encoder::Cp932Encoder() : handle_(this) {}

Cp932Encoder::~Cp932Encoder() = default;

bool Cp932Encoder::available() const { return handle_ != nullptr; }

Cp932Encoder::Step Cp932Encoder::convert(std::string_view utf8, char* dst, std::size_t room) {
  return encode_cp932_by_table(utf8, dst, room);
}

}  // namespace qm
