#include "report/json_writer.h"

#include <cassert>
#include <utility>

#include "sjis/format.h"
#include "sjis/utf8_text.h"

namespace qm {
namespace {

// What JSON may not hold raw, and DEL, which a terminal may act on.
bool is_control(unsigned char b) { return b < 0x20 || b == 0x7F; }

void append_control_escape(std::string& json, char32_t c) {
  switch (c) {
    case '\n': json += "\\n"; break;
    case '\r': json += "\\r"; break;
    case '\t': json += "\\t"; break;
    default: append_format(json, "\\u%04x", static_cast<unsigned>(c)); break;
  }
}

}  // namespace

void JsonWriter::value_start() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) json_ += ',';
    first_.back() = false;
  }
}

void JsonWriter::begin_object() {
  value_start();
  json_ += '{';
  first_.push_back(true);
}

void JsonWriter::end_object() {
  assert(!first_.empty());
  first_.pop_back();
  json_ += '}';
}

void JsonWriter::begin_array() {
  value_start();
  json_ += '[';
  first_.push_back(true);
}

void JsonWriter::end_array() {
  assert(!first_.empty());
  first_.pop_back();
  json_ += ']';
}

void JsonWriter::key(std::string_view name) {
  value_start();
  json_ += '"';
  json_ += name;
  json_ += "\":";
  after_key_ = true;
}

void JsonWriter::number(std::int64_t value) {
  value_start();
  append_format(json_, "%lld", static_cast<long long>(value));
}

void JsonWriter::null() {
  value_start();
  json_ += "null";
}

void JsonWriter::boolean(bool value) {
  value_start();
  json_ += value ? "true" : "false";
}

// The converter's output is UTF-8, in which no byte of a multi-byte
// sequence is below 0x80: the quotes and backslashes found are characters.
void JsonWriter::append_utf8_escaped() {
  for (char c : utf8_.text) {
    if (c == '"' || c == '\\') json_ += '\\';
    json_ += c;
  }
  utf8_.text.clear();
}

// Well-formed UTF-8, every control character (C1 too, which a terminal may
// act on) as its escape.
void JsonWriter::append_escaped(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    Utf8Char c = utf8_char_at(utf8, i);
    if (c.point == '"' || c.point == '\\') {
      json_ += '\\';
      json_ += static_cast<char>(c.point);
    } else if (is_control_point(c.point)) {
      append_control_escape(json_, c.point);
    } else {
      json_.append(utf8.substr(i, c.length));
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
  json_ += '"';
  append_escaped(name);
  json_ += '"';
}

void JsonWriter::string(std::string_view cp932) {
  value_start();
  json_ += '"';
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
    append_control_escape(json_, b);
    run = i + 1;
  }
  convert_.write(cp932.substr(run));
  convert_.finish();
  append_utf8_escaped();
  json_ += '"';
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
  return std::exchange(json_, std::string());
}

void JsonWriter::reset() {
  convert_.finish();
  utf8_.text.clear();
  json_.clear();
  first_.clear();
  after_key_ = false;
}

}  // namespace qm
