// Writing JSON text: objects, arrays, numbers, null and strings. Strings
// come as code page 932 bytes and go out as UTF-8, so that any bytes give
// valid JSON: a byte sequence that is no code page 932 character becomes
// U+FFFD, a control character its \u escape, a quote or backslash its
// two-character escape.
//
//   JsonWriter json;
//   json.begin_object();
//   json.key("name");
//   json.string(bytes);
//   json.end_object();
//   out.write(json.take());
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sink.h"
#include "sjis/utf8_sink.h"
#include "unitfile/unit_record.h"

namespace qm {

class JsonWriter {
 public:
  JsonWriter() = default;
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  // An object member's name, plain ASCII; its value follows.
  void key(std::string_view name);

  void number(std::int64_t value);
  void null();
  void boolean(bool value);
  void string(std::string_view cp932);
  // A file name as the system gave it: a name that is UTF-8
  // (sjis/utf8_text.h) as it is, its controls escaped, so that
  // the string names the file again; any other as code page 932.
  void file_name(std::string_view name);
  // An absent text is null.
  void text(const Text& t);

  // The text written so far; the writer starts afresh.
  std::string take();
  // Drops what was written, also a document left half-made when memory ran
  // out.
  void reset();

 private:
  void value_start();
  // Room for n bytes at the end of the text, to be written at once.
  char* room(std::size_t n) {
    if (json_.size() - used_ < n) grow(n);
    char* at = json_.data() + used_;
    used_ += n;
    return at;
  }
  void grow(std::size_t n);
  void put(std::string_view bytes);
  void put(char c);
  void put_control_escape(char32_t c);
  void append_escaped(std::string_view utf8);
  void append_utf8_escaped();

  std::string json_;  // its first used_ bytes are the text; the rest is room
  std::size_t used_ = 0;
  std::vector<char> first_;  // per open object or array: 1 while it has no member
  bool after_key_ = false;
  StringSink utf8_;  // what the converter gives, gathered for escaping
  Utf8Sink convert_{utf8_};
};

}  // namespace qm
