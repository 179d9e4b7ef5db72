#include "sjis/messages.h"

#include <optional>
#include <utility>

#include "platform/message_catalog.h"
#include "sjis/cp932_text.h"

namespace qm {

namespace {

// The catalog holds only characters of the code page; a system without
// a converter keeps the English words.
std::string in_code_page(const char* text, std::string english) {
  if (text == nullptr) return english;
  std::optional<Cp932Text> converted = utf8_to_cp932(text, "?");
  if (!converted || converted->replaced != 0) return english;
  return std::move(converted->text);
}

}  // namespace

std::string tr(std::string_view msgid) {
  std::string key(msgid);
  const char* text = catalog_text(key);
  return in_code_page(text, std::move(key));
}

std::string tr_n(std::string_view singular, std::string_view plural, unsigned long long n) {
  const std::string one(singular);
  const std::string more(plural);
  // gettext takes an unsigned long; a count beyond it takes the plural.
  const unsigned long count = n > 0xFFFFFFFFull ? 0xFFFFFFFFul : static_cast<unsigned long>(n);
  const char* text = catalog_plural(one, more, count);
  return in_code_page(text, n == 1 ? one : more);
}

}  // namespace qm
