#include "platform/message_catalog.h"

#include <new>
#include <optional>
#include <string>

#include "platform/embedded_catalogs.h"
#include "platform/mo_catalog.h"

namespace qm {
namespace {

// The catalog of the page's language; none for English.
std::optional<MoCatalog> chosen;

}  // namespace

// The page has no environment to choose by: it chooses, and until then
// the words are English.
void open_message_catalog() {}

void choose_message_language(const std::string& language) {
  chosen.reset();
  try {
    const EmbeddedCatalog* catalog = choose_catalog(embedded_catalogs(), {language});
    if (catalog != nullptr) chosen = read_mo_catalog(catalog->mo);
  } catch (const std::bad_alloc&) {
    chosen.reset();  // the English words need no memory of their own
  }
}

const char* catalog_text(const std::string& msgid) {
  return chosen ? mo_text(*chosen, msgid) : nullptr;
}

const char* catalog_plural(const std::string& singular, const std::string&, unsigned long n) {
  return chosen ? mo_plural(*chosen, singular, n) : nullptr;
}

}  // namespace qm
