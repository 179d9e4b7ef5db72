#include "report/json_writer.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstring>

#include "sjis/utf8_text.h"

namespace qm {
namespace {

// What JSON may not hold raw, and DEL, which a terminal may act on.
bool is_control(unsigned char b) { return b < 0x20 || b == 0x7F; }

}  // namespace

void JsonWriter::grow(std::size_t n) { json_.resize(std::max(json_.size() * 2, used_ + n + 256)); }

void JsonWriter::put(std::string_view bytes) {
  if (!bytes.empty()) std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
}

void JsonWriter::put(char c) { *room(1) = c; }

void JsonWriter::put_control_escape(char32_t c) {
  switch (c) {
    case '\n': put("\\n"); break;
    case '\r': put("\\r"); break;
    case '\t': put("\\t"); break;
    default: {
      static constexpr char kHex[] = "0123456789abcdef";
      char* o = room(6);
      const char escape[6] = {'\\', 'u', '0', '0', kHex[(c >> 4) & 15], kHex[c & 15]};
      std::memcpy(o, escape, 6);
      break;
    }
  }
}

void JsonWriter::value_start() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_.empty()) {
    if (first_.back() == 0) put(',');
    first_.back() = 0;
  }
}

void JsonWriter::begin_object() {
  value_start();
  put('{');
  first_.push_back(1);
}

void JsonWriter::end_object() {
  assert(!first_.empty());
  first_.pop_back();
  put('}');
}

void JsonWriter::begin_array() {
  value_start();
  put('[');
  first_.push_back(1);
}

void JsonWriter::end_array() {
  assert(!first_.empty());
  first_.pop_back();
  put(']');
}

void JsonWriter::key(std::string_view name) {
  value_start();
  char* o = room(name.size() + 3);
  o[0] = '"';
  std::memcpy(o + 1, name.data(), name.size());
  o[name.size() + 1] = '"';
  o[name.size() + 2] = ':';
  after_key_ = true;
}

void JsonWriter::number(std::int64_t value) {
  value_start();
  char digits[24];
  std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  put(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

void JsonWriter::null() {
  value_start();
  put("null");
}

void JsonWriter::boolean(bool value) {
  value_start();
  put(value ? "true" : "false");
}

// The converter's output is UTF-8, in which no byte of a multi-byte
// sequence is below 0x80: the quotes and backslashes found are characters.
void JsonWriter::append_utf8_escaped() {
  const std::string_view text = utf8_.text;
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '"' && text[i] != '\\') continue;
    put(text.substr(run, i - run));
    put('\\');
    run = i;
  }
  put(text.substr(run));
  utf8_.text.clear();
}

// Well-formed UTF-8, every control character (C1 too, which a terminal may
// act on) as its escape.
void JsonWriter::append_escaped(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    Utf8Char c = utf8_char_at(utf8, i);
    if (c.point == '"' || c.point == '\\') {
      put('\\');
      put(static_cast<char>(c.point));
    } else if (is_control_point(c.point)) {
      put_control_escape(c.point);
    } else {
      put(utf8.substr(i, c.length));
    }
    i += c.length;
  }
}

void JsonWriter::file_name(std::string_view name) {
  if (!file_name_is_utf8(name)) {
    string(name);
    return;
  }
  value_start();
  put('"');
  append_escaped(name);
  put('"');
}

void JsonWriter::string(std::string_view cp932) {
  value_start();
  put('"');
  // Control bytes are never the second byte of a character, so cutting the
  // text at them leaves the converter whole characters; a lead byte before
  // one is given up as U+FFFD by finish().
  std::size_t run = 0;
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    auto b = static_cast<unsigned char>(cp932[i]);
    if (!is_control(b)) continue;
    convert_.write(cp932.substr(run, i - run));
    convert_.finish();
    append_utf8_escaped();
    put_control_escape(b);
    run = i + 1;
  }
  convert_.write(cp932.substr(run));
  convert_.finish();
  append_utf8_escaped();
  put('"');
}

void JsonWriter::text(const Text& t) {
  if (t) {
    string(*t);
  } else {
    null();
  }
}

std::string JsonWriter::take() {
  assert(first_.empty() && !after_key_);
  // The buffer stays for the next document; the text is copied out, with
  // room for the line end that callers add.
  std::string text;
  text.reserve(used_ + 1);
  text.assign(json_.data(), used_);
  used_ = 0;
  return text;
}

void JsonWriter::reset() {
  convert_.finish();
  utf8_.text.clear();
  used_ = 0;
  first_.clear();
  after_key_ = false;
}

}  // namespace qm
