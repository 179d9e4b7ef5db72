#include "platform/message_catalog.h"

#include <string>

#include "platform/embedded_catalogs.h"

namespace qm {

// The page has no environment to choose by: it chooses, and until then
// the words are English.
void open_message_catalog() {}

void choose_message_language(const std::string& language) {
  use_embedded_catalog(embedded_catalogs(), {language});
}

const char* catalog_text(const std::string& msgid) { return embedded_text(msgid); }

const char* catalog_plural(const std::string& singular, const std::string&, unsigned long n) {
  return embedded_plural(singular, n);
}

}  // namespace qm
