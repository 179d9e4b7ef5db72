#include "platform/cp932_decoder.h"

#include <iconv.h>
#include <cerrno>

namespace qm {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

iconv_t open_converter() {
  // Systems name the table differently; the second is its registered name.
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == kNoConverter) cd = iconv_open("UTF-8", "WINDOWS-31J");
  return cd;
}

}  // namespace

Cp932Decoder::Cp932Decoder() {
  iconv_t cd = open_converter();
  handle_ = cd == kNoConverter ? nullptr : static_cast<void*>(cd);
}

Cp932Decoder::~Cp932Decoder() {
  if (handle_ != nullptr) iconv_close(static_cast<iconv_t>(handle_));
}

bool Cp932Decoder::available() const { return handle_ != nullptr; }

Cp932Decoder::Step Cp932Decoder::convert(std::string_view text, char* dst, std::size_t room) {
  if (handle_ == nullptr) return Step{0, 0, !text.empty()};
  // iconv takes a pointer to non-const input but only reads through it.
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  char* out = dst;
  std::size_t out_left = room;
  std::size_t result = iconv(static_cast<iconv_t>(handle_), &in, &in_left, &out, &out_left);
  // EILSEQ: no such character. EINVAL (a character cut off at the end)
  // cannot happen with whole characters; if it does, the bytes are
  // treated as unmapped too. E2BIG: the room is full; the caller goes on.
  bool stopped_at_character = result == static_cast<std::size_t>(-1) && errno != E2BIG;
  return Step{text.size() - in_left, room - out_left, stopped_at_character};
}

}  // namespace qm
