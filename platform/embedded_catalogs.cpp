/*
 * Picks a compiled catalog by language name and answers lookups from it through one file-wide
 * slot, in_use. use_embedded_catalog fills that slot; while it is empty both lookups return null,
 * which stands for English. The parsed catalog and the texts handed out point into the chosen
 * EmbeddedCatalog's bytes, so those must outlive their use.
 */
#include "platform/embedded_catalogs.h"

#include <algorithm>
#include <new>
#include <optional>

#include "platform/mo_catalog.h"

namespace qm {
namespace {

// The catalog in use; none for English.
std::optional<MoCatalog> in_use;

const EmbeddedCatalog* catalog_named(std::span<const EmbeddedCatalog> catalogs,
                                     std::string_view name) {
  for (const EmbeddedCatalog& catalog : catalogs) {
    if (catalog.language == name) return &catalog;
  }
  return nullptr;
}

}  // namespace

const EmbeddedCatalog* choose_catalog(std::span<const EmbeddedCatalog> catalogs,
                                      const std::vector<std::string>& languages) {
  for (std::string_view name : languages) {
    // language[_territory][.codeset][@modifier]: the code set never
    // chooses a catalog.
    const std::size_t modifier = name.find('@');
    std::string suffix(modifier == std::string_view::npos ? "" : name.substr(modifier));
    // Without an '@', modifier is npos and the '.' alone decides; "sr_RS.UTF-8@latin" gives base
    // "sr_RS" and suffix "@latin".
    std::string_view base = name.substr(0, std::min(name.find('.'), modifier));
    if (base == "C" || base == "POSIX") return nullptr;
    // An empty name, or one such as ".UTF-8", is passed over and does not end the list.
    if (base.empty()) continue;
    const std::string_view language = base.substr(0, base.find('_'));
    // From the most to the least specific: "sr_RS@latin" tries "sr_RS@latin", "sr_RS", "sr@latin",
    // then "sr".
    for (const std::string& candidate : {std::string(base) + suffix, std::string(base),
                                         std::string(language) + suffix, std::string(language)}) {
      if (const EmbeddedCatalog* catalog = catalog_named(catalogs, candidate)) return catalog;
    }
  }
  return nullptr;
}

void use_embedded_catalog(std::span<const EmbeddedCatalog> catalogs,
                          const std::vector<std::string>& languages) {
  // Emptied first, so that a list with no match leaves English and not the former catalog.
  in_use.reset();
  try {
    const EmbeddedCatalog* catalog = choose_catalog(catalogs, languages);
    if (catalog != nullptr) in_use = read_mo_catalog(catalog->mo);
  } catch (const std::bad_alloc&) {
    in_use.reset();  // the English words need no memory of their own
  }
}

const char* embedded_text(const std::string& msgid) {
  return in_use ? mo_text(*in_use, msgid) : nullptr;
}

const char* embedded_plural(const std::string& singular, unsigned long n) {
  return in_use ? mo_plural(*in_use, singular, n) : nullptr;
}

}  // namespace qm
