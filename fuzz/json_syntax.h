// Whether a text is one JSON value (RFC 8259) in valid UTF-8, for the
// fuzz targets: a strict recursive reader that accepts nothing else, not
// even blanks around the value.
#pragma once

#include <cstddef>
#include <string_view>

namespace qm::fuzz {

// Recursive descent over one cursor, at_, which the methods share and move forward only. value()
// picks a rule from the next byte, and object() and array() call it again for their contents. A
// failed rule may leave at_ part way, since nothing is retried: the first false passes up to
// valid(), which also demands that at_ reached the end. No rule skips blanks, so one between
// tokens fails as well.
class JsonSyntax {
 public:
  static bool valid(std::string_view text) {
    JsonSyntax reader(text);
    return reader.value(0) && reader.at_ == text.size();
  }

 private:
  explicit JsonSyntax(std::string_view text) : text_(text) {}

  // Bounds the recursion, and so the stack. The outermost value has depth 0, so 65 nested arrays
  // pass and a 66th fails.
  static constexpr int kDeepest = 64;

  bool more() const { return at_ < text_.size(); }
  // The NUL given at the end matches no character the rules ask for, so they need no end check of
  // their own.
  char peek() const { return more() ? text_[at_] : '\0'; }
  bool take(char c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  bool value(int depth) {
    if (depth > kDeepest) return false;
    switch (peek()) {
      case '{': return object(depth);
      case '[': return array(depth);
      case '"': return string();
      case 't': return word("true");
      case 'f': return word("false");
      case 'n': return word("null");
      default: return number();
    }
  }

  bool object(int depth) {
    take('{');
    if (take('}')) return true;
    do {
      // A comma must be followed by another member, so {"a":1,} fails here.
      if (!string() || !take(':') || !value(depth + 1)) return false;
    } while (take(','));
    return take('}');
  }

  bool array(int depth) {
    take('[');
    if (take(']')) return true;
    do {
      if (!value(depth + 1)) return false;
    } while (take(','));
    return take(']');
  }

  bool digits() {
    std::size_t start = at_;
    while (peek() >= '0' && peek() <= '9') ++at_;
    return at_ > start;
  }

  bool number() {
    take('-');
    // A leading zero stands alone: 0.5 passes, 01 does not.
    if (take('0')) {
      if (peek() >= '0' && peek() <= '9') return false;
    } else if (!digits()) {
      return false;
    }
    if (take('.') && !digits()) return false;
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      if (!digits()) return false;
    }
    return true;
  }

  static bool hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  }

  bool string() {
    if (!take('"')) return false;
    while (more()) {
      auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        ++at_;
        if (take('u')) {
          for (int i = 0; i < 4; ++i) {
            if (!hex(peek())) return false;
            ++at_;
          }
        } else if (!more() ||
                   std::string_view("\"\\/bfnrt").find(text_[at_]) == std::string_view::npos) {
          return false;
        } else {
          ++at_;
        }
      } else if (!utf8_character()) {
        return false;
      }
    }
    return false;
  }

  // One UTF-8 character: the shortest form, no surrogate, at most U+10FFFF.
  bool utf8_character() {
    auto c = static_cast<unsigned char>(text_[at_]);
    int trail = 0;
    unsigned long code = 0;
    if (c < 0x80) {
      ++at_;
      return true;
    } else if (c >= 0xC2 && c <= 0xDF) {
      trail = 1, code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      trail = 2, code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      trail = 3, code = c & 0x07;
    } else {
      return false;
    }
    ++at_;
    for (int i = 0; i < trail; ++i) {
      auto t = static_cast<unsigned char>(peek());
      // Text that ends inside a character fails here too, as peek() then gives NUL.
      if ((t & 0xC0) != 0x80) return false;
      code = code << 6 | (t & 0x3F);
      ++at_;
    }
    static constexpr unsigned long kLeast[] = {0, 0x80, 0x800, 0x10000};
    // E0 80 80 decodes to 0, below the 0x800 that two trail bytes require; ED A0 80 decodes to
    // 0xD800, a surrogate. Both are refused.
    return code >= kLeast[trail] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace qm::fuzz
