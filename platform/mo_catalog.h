// A compiled message catalog, the form msgfmt writes (a .mo file), read
// from bytes in memory: for the builds that carry their catalogs inside
// the program (platform/embedded_catalogs.h) instead of asking the
// system's gettext(3).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct MoCatalog {
  std::string_view bytes;  // the whole catalog, which outlives this
  bool big_endian = false;
  std::uint32_t count = 0;         // messages
  std::uint32_t originals = 0;     // offset of the table of msgids
  std::uint32_t translations = 0;  // offset of the table of msgstrs
  // From the header's Plural-Forms, or gettext's own default for a
  // catalog without one.
  unsigned long plural_forms = 2;
  std::string plural_rule = "n != 1";
};

// The catalog in bytes, every message of it checked to lie inside them,
// NUL-terminated; nothing for bytes that are no such catalog. The catalog
// points into the bytes, which must outlive it: a temporary string is
// refused at compile time.
std::optional<MoCatalog> read_mo_catalog(std::string_view bytes);
std::optional<MoCatalog> read_mo_catalog(std::string&& bytes) = delete;

// The translation of msgid (of its singular, for a message with a plural),
// NUL-terminated inside the catalog's bytes; null where the catalog has
// none.
const char* mo_text(const MoCatalog& catalog, std::string_view msgid);

// The form of the translation of singular that the catalog's rule gives
// for n; null where the catalog has none.
const char* mo_plural(const MoCatalog& catalog, std::string_view singular, unsigned long n);

}  // namespace qm
