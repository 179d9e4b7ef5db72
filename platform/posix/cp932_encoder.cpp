#include "platform/cp932_encoder.h"

#include <iconv.h>
#include <cerrno>

namespace qm {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

iconv_t open_converter() {
  // Systems name the table differently; the second is its registered
  // name. No //TRANSLIT: a look-alike could be a quote or a comma.
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == kNoConverter) cd = iconv_open("WINDOWS-31J", "UTF-8");
  return cd;
}

}  // namespace

Cp932Encoder::Cp932Encoder() {
  iconv_t cd = open_converter();
  handle_ = cd == kNoConverter ? nullptr : static_cast<void*>(cd);
}

Cp932Encoder::~Cp932Encoder() {
  if (handle_ != nullptr) iconv_close(static_cast<iconv_t>(handle_));
}

bool Cp932Encoder::available() const { return handle_ != nullptr; }

Cp932Encoder::Step Cp932Encoder::convert(std::string_view utf8, char* dst, std::size_t room) {
  if (handle_ == nullptr) return Step{0, 0, !utf8.empty()};
  // iconv takes a pointer to non-const input but only reads through it.
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* out = dst;
  std::size_t out_left = room;
  std::size_t result = iconv(static_cast<iconv_t>(handle_), &in, &in_left, &out, &out_left);
  // EILSEQ: a character the code page lacks. EINVAL (a character cut off)
  // cannot happen with well-formed text; it is taken as unmapped too.
  // E2BIG: the room is full; the caller goes on.
  bool stopped_at_character = result == static_cast<std::size_t>(-1) && errno != E2BIG;
  return Step{utf8.size() - in_left, room - out_left, stopped_at_character};
}

}  // namespace qm
