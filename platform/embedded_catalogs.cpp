#include "platform/embedded_catalogs.h"

#include <algorithm>

namespace qm {
namespace {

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
    std::string_view base = name.substr(0, std::min(name.find('.'), modifier));
    if (base == "C" || base == "POSIX") return nullptr;
    if (base.empty()) continue;
    const std::string_view language = base.substr(0, base.find('_'));
    for (const std::string& candidate : {std::string(base) + suffix, std::string(base),
                                         std::string(language) + suffix, std::string(language)}) {
      if (const EmbeddedCatalog* catalog = catalog_named(catalogs, candidate)) return catalog;
    }
  }
  return nullptr;
}

}  // namespace qm
