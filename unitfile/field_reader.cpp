#include "unitfile/field_reader.h"

#include <new>
#include <utility>

#include "platform/out_of_memory.h"
#include "unitfile/field_scanner.h"
#include "unitfile/number.h"

namespace qm {
namespace {

// Gives a string member the value, into the string it holds when it holds
// one, so that a record loaded again keeps its buffers.
void assign_text(Text& member, std::string_view value) {
  if (member) {
    member->assign(value);
  } else {
    member.emplace(value);
  }
}

// Gives a string member what a field's text gives it.
void assign_string_field(Text& member, std::string_view text) {
  std::size_t last = text.find_last_not_of(' ');
  // The quote is nearly always the field's first byte.
  std::size_t quote = last == std::string_view::npos ? last : text[0] == '"' ? 0 : text.find('"');
  if (quote >= last) {
    member.reset();
    return;
  }
  assign_text(member, text.substr(quote + 1, last - quote - 1));
}

// The same from the buffer, in place: a field of any size costs no second
// copy.
Text string_field(std::string&& field) {
  std::size_t last = field.find_last_not_of(' ');
  if (last == std::string::npos) return std::nullopt;
  std::size_t quote = field.find('"');
  if (quote >= last) return std::nullopt;
  field.resize(last);
  field.erase(0, quote + 1);
  return Text(std::move(field));
}

}  // namespace

std::optional<std::string> read_field(DosTextReader& in, OutOfMemory* memory) {
  try {
    std::string buffer;
    NoFieldObserver none;
    std::string_view text = scan_field(in, buffer, none);
    if (text.data() == buffer.data()) return std::optional<std::string>(std::move(buffer));
    return std::optional<std::string>(std::string(text));
  } catch (const std::bad_alloc&) {
    report_out_of_memory(memory);
    return std::nullopt;
  }
}

bool FieldReader::read_general(std::int32_t& member) {
  try {
    NoFieldObserver none;
    member = read_number(scan_field(in_, buffer_, none));
    return true;
  } catch (const std::bad_alloc&) {
    report_out_of_memory(memory_);
    return false;
  }
}

bool FieldReader::assign(Text& member, std::string_view quoted) {
  try {
    assign_text(member, quoted);
    return true;
  } catch (const std::bad_alloc&) {
    report_out_of_memory(memory_);
    return false;
  }
}

bool FieldReader::read_general(Text& member) {
  try {
    NoFieldObserver none;
    std::string_view text = scan_field(in_, buffer_, none);
    if (text.data() != buffer_.data()) {
      assign_string_field(member, text);
    } else {
      member = string_field(std::move(buffer_));
      buffer_ = std::string();
    }
    return true;
  } catch (const std::bad_alloc&) {
    report_out_of_memory(memory_);
    return false;
  }
}

bool FieldReader::skip() {
  try {
    NoFieldObserver none;
    scan_field(in_, buffer_, none);
    return true;
  } catch (const std::bad_alloc&) {
    report_out_of_memory(memory_);
    return false;
  }
}

}  // namespace qm
