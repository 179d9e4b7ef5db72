#include "platform/message_catalog.h"

#include <libintl.h>
#include <locale.h>
#include <unistd.h>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace qm {
namespace {

constexpr const char* kDomain = "qmview";
// The environment's messages category, used only while a message is
// looked up: the process keeps the C locale, so that the system's own
// words (strerror) stay the English ones the program's text takes.
locale_t messages_locale = nullptr;

// Looks up with the environment's messages category in force.
class InMessagesLocale {
 public:
  InMessagesLocale() : previous_(uselocale(messages_locale)) {}
  ~InMessagesLocale() { uselocale(previous_); }
  InMessagesLocale(const InMessagesLocale&) = delete;
  InMessagesLocale& operator=(const InMessagesLocale&) = delete;

 private:
  locale_t previous_;
};

// share/locale beside bin/qmview of an installed tree, or locale/ beside
// the program in the build tree; empty for neither.
std::string folder_beside_program() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path dir = program.parent_path();
  for (const std::filesystem::path& folder : {dir / "locale", dir.parent_path() / "share/locale"}) {
    if (std::filesystem::is_directory(folder, error)) return folder.string();
  }
  return {};
}

}  // namespace

void open_message_catalog() {
  // Only the messages' category: the numbers keep their C form, and the
  // character set stays the one the streams are chosen by.
  locale_t current = duplocale(LC_GLOBAL_LOCALE);
  if (current == nullptr) return;
  locale_t chosen = newlocale(LC_MESSAGES_MASK, "", current);
  if (chosen == nullptr) {
    freelocale(current);  // no such locale: English
    return;
  }
  std::string folder;
  if (const char* variable = std::getenv("QMVIEW_LOCALEDIR"); variable && *variable) {
    folder = variable;
  } else {
    folder = folder_beside_program();
    if (folder.empty()) folder = QMVIEW_LOCALEDIR;
  }
  if (bindtextdomain(kDomain, folder.c_str()) == nullptr ||
      bind_textdomain_codeset(kDomain, "UTF-8") == nullptr) {
    freelocale(chosen);
    return;
  }
  messages_locale = chosen;
}

const char* catalog_text(const std::string& msgid) {
  if (messages_locale == nullptr || msgid.empty()) return nullptr;
  InMessagesLocale in_messages_locale;
  const char* text = dgettext(kDomain, msgid.c_str());
  return text == msgid.c_str() ? nullptr : text;
}

const char* catalog_plural(const std::string& singular, const std::string& plural,
                           unsigned long n) {
  if (messages_locale == nullptr) return nullptr;
  InMessagesLocale in_messages_locale;
  const char* text = dngettext(kDomain, singular.c_str(), plural.c_str(), n);
  return text == singular.c_str() || text == plural.c_str() ? nullptr : text;
}

}  // namespace qm
