#include "platform/mo_catalog.h"

#include <cstring>

#include "platform/plural_rule.h"

namespace qm {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;

std::uint32_t word_at(std::string_view bytes, std::size_t offset, bool big_endian) {
  unsigned char b[4];
  std::memcpy(b, bytes.data() + offset, 4);
  if (big_endian) {
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
  }
  return std::uint32_t{b[3]} << 24 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[1]} << 8 | b[0];
}

// The string of entry i of the table at table: its bytes, without the
// NUL that read_mo_catalog found after them.
std::string_view entry(const MoCatalog& catalog, std::uint32_t table, std::uint32_t i) {
  const std::size_t at = table + std::size_t{i} * 8;
  const std::uint32_t length = word_at(catalog.bytes, at, catalog.big_endian);
  const std::uint32_t offset = word_at(catalog.bytes, at + 4, catalog.big_endian);
  return catalog.bytes.substr(offset, length);
}

bool table_fits(std::string_view bytes, bool big_endian, std::uint32_t table, std::uint32_t count) {
  if (table > bytes.size() || (bytes.size() - table) / 8 < count) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = table + std::size_t{i} * 8;
    const std::uint32_t length = word_at(bytes, at, big_endian);
    const std::uint32_t offset = word_at(bytes, at + 4, big_endian);
    if (offset >= bytes.size() || bytes.size() - offset <= length) return false;
    if (bytes[offset + length] != '\0') return false;
  }
  return true;
}

// The text up to its first NUL: a message with a plural is stored as
// "singular\0plural", and is looked up by its singular.
std::string_view first_part(std::string_view text) { return text.substr(0, text.find('\0')); }

// The index of msgid in the sorted table of msgids, or count.
std::uint32_t find(const MoCatalog& catalog, std::string_view msgid) {
  std::uint32_t low = 0;
  std::uint32_t high = catalog.count;
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    const int order = first_part(entry(catalog, catalog.originals, middle)).compare(msgid);
    if (order == 0) return middle;
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return catalog.count;
}

// The value of "name=" in a header line of settings "a=1; b=2;", or
// nothing. "plural=" is not found inside "nplurals=".
std::optional<std::string_view> setting(std::string_view line, std::string_view name) {
  for (std::size_t at = line.find(name); at != std::string_view::npos;
       at = line.find(name, at + 1)) {
    const bool starts = at == 0 || line[at - 1] == ' ' || line[at - 1] == ';';
    if (!starts || line.substr(at + name.size(), 1) != "=") continue;
    std::string_view value = line.substr(at + name.size() + 1);
    return value.substr(0, value.find(';'));
  }
  return std::nullopt;
}

// The number of forms and the rule, from the header's Plural-Forms line.
void read_plural_forms(MoCatalog& catalog, std::string_view header) {
  constexpr std::string_view kField = "Plural-Forms:";
  const std::size_t field = header.find(kField);
  if (field == std::string_view::npos) return;
  std::string_view line = header.substr(field + kField.size());
  line = line.substr(0, line.find('\n'));
  const std::optional<std::string_view> count = setting(line, "nplurals");
  const std::optional<std::string_view> rule = setting(line, "plural");
  if (!count || !rule) return;
  // A number is an expression too; a rule is kept only where it reads.
  const std::optional<unsigned long> forms = plural_index(*count, 0);
  if (!forms || *forms == 0 || !plural_index(*rule, 1)) return;
  catalog.plural_forms = *forms;
  catalog.plural_rule = std::string(*rule);
}

}  // namespace

std::optional<MoCatalog> read_mo_catalog(std::string_view bytes) {
  if (bytes.size() < 20) return std::nullopt;
  MoCatalog catalog;
  catalog.bytes = bytes;
  const std::uint32_t magic = word_at(bytes, 0, false);
  if (magic != kMagic && magic != kMagicSwapped) return std::nullopt;
  catalog.big_endian = magic == kMagicSwapped;
  // Revisions 0 and 1 share the tables read here.
  if (word_at(bytes, 4, catalog.big_endian) >> 16 > 1) return std::nullopt;
  catalog.count = word_at(bytes, 8, catalog.big_endian);
  catalog.originals = word_at(bytes, 12, catalog.big_endian);
  catalog.translations = word_at(bytes, 16, catalog.big_endian);
  if (!table_fits(bytes, catalog.big_endian, catalog.originals, catalog.count) ||
      !table_fits(bytes, catalog.big_endian, catalog.translations, catalog.count)) {
    return std::nullopt;
  }
  const std::uint32_t header = find(catalog, "");
  if (header != catalog.count) {
    read_plural_forms(catalog, entry(catalog, catalog.translations, header));
  }
  return catalog;
}

const char* mo_text(const MoCatalog& catalog, std::string_view msgid) {
  if (msgid.empty()) return nullptr;  // the header
  const std::uint32_t i = find(catalog, msgid);
  if (i == catalog.count) return nullptr;
  std::string_view text = entry(catalog, catalog.translations, i);
  return text.empty() ? nullptr : text.data();
}

const char* mo_plural(const MoCatalog& catalog, std::string_view singular, unsigned long n) {
  if (singular.empty()) return nullptr;
  const std::uint32_t i = find(catalog, singular);
  if (i == catalog.count) return nullptr;
  std::string_view forms = entry(catalog, catalog.translations, i);
  std::optional<unsigned long> form = plural_index(catalog.plural_rule, n);
  // As gettext: a rule that names a form beyond the catalog's takes the first.
  if (!form || *form >= catalog.plural_forms) form = 0;
  for (unsigned long k = 0; k < *form; ++k) {
    const std::size_t end = forms.find('\0');
    if (end == std::string_view::npos) return nullptr;
    forms.remove_prefix(end + 1);
  }
  forms = first_part(forms);
  return forms.empty() ? nullptr : forms.data();
}

}  // namespace qm
