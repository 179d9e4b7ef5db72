#include "platform/message_catalog.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/embedded_catalogs.h"

namespace qm {
namespace {

// The user's UI language as a locale name, "ja_JP"; empty where Windows
// cannot name it.
std::string ui_language() {
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  if (LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return {};
  std::string text;
  for (const wchar_t* c = name; *c != L'\0'; ++c) {
    if (*c > 0x7F) return {};  // names are ASCII
    text += *c == L'-' ? '_' : static_cast<char>(*c);
  }
  return text;
}

// The languages in order of preference: LANGUAGE's list ("fr:ja") where
// it is set, as on POSIX, else the UI language. Windows has no C locale
// for LANGUAGE to give way to; LANGUAGE=C asks for English.
std::vector<std::string> preferred_languages() {
  std::vector<std::string> languages;
  if (const char* list = std::getenv("LANGUAGE"); list != nullptr && *list != '\0') {
    std::string_view rest(list);
    while (true) {
      const std::size_t colon = rest.find(':');
      languages.emplace_back(rest.substr(0, colon));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
    return languages;
  }
  languages.push_back(ui_language());
  return languages;
}

}  // namespace

void open_message_catalog() { use_embedded_catalog(embedded_catalogs(), preferred_languages()); }

const char* catalog_text(const std::string& msgid) { return embedded_text(msgid); }

const char* catalog_plural(const std::string& singular, const std::string&, unsigned long n) {
  return embedded_plural(singular, n);
}

}  // namespace qm
