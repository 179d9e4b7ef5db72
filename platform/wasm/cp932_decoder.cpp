// WebAssembly has no converter of the system's: the table of our own,
// which decodes as Windows and iconv do, takes its place.
#include "platform/cp932_decoder.h"

#include "platform/cp932_table_decoder.h"

namespace qm {

// The table needs no state; the handle only tells that it is there.
Cp932Decoder::Cp932Decoder() : handle_(this) {}

Cp932Decoder::~Cp932Decoder() = default;

bool Cp932Decoder::available() const { return handle_ != nullptr; }

Cp932Decoder::Step Cp932Decoder::convert(std::string_view text, char* dst, std::size_t room) {
  return convert_cp932_by_table(text, dst, room);
}

}  // namespace qm
