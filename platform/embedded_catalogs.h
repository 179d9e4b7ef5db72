// The message catalogs of po/ compiled into the program at build time, for
// the builds that have no gettext(3) of the system to ask (Windows): each
// po/<language>.po as msgfmt compiles it, generated into the build by
// cmake/embed_catalogs.cmake. The strings are the catalog's, so there is
// no second copy of any message.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct EmbeddedCatalog {
  std::string_view language;  // "ja", the name of its .po
  std::string_view mo;        // the compiled catalog (platform/mo_catalog.h)
};

// Every catalog of po/, in the build that carries them; the definition is
// generated.
std::span<const EmbeddedCatalog> embedded_catalogs();

// The catalog of the first language in languages, a list in order of
// preference, that one of catalogs is for, as gettext chooses: "ja_JP.UTF-8"
// takes a catalog "ja_JP", else "ja"; "C" or "POSIX" ends the list with
// English, as does its end. Null for English.
const EmbeddedCatalog* choose_catalog(std::span<const EmbeddedCatalog> catalogs,
                                      const std::vector<std::string>& languages);

// The catalog the builds that carry them speak (platform/message_catalog.h's
// lookups on Windows and in the page): the one of catalogs that
// choose_catalog gives for languages, in place of the one before; English
// until it is called, where none fits, and where memory runs out reading it.
void use_embedded_catalog(std::span<const EmbeddedCatalog> catalogs,
                          const std::vector<std::string>& languages);

// The text of msgid in the catalog in use, or of its plural form for n;
// nothing where it has none, or English is in use.
const char* embedded_text(const std::string& msgid);
const char* embedded_plural(const std::string& singular, unsigned long n);

}  // namespace qm
