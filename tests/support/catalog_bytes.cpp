/*
 * Builds a catalog in memory: header and tables are reserved as zeros and filled in place, while
 * the strings are appended behind them. With two messages the tables start at 28 and 44 and the
 * strings at 60.
 */
#include "support/catalog_bytes.h"

#include <algorithm>

namespace qm::test {

void put_catalog_word(std::string& bytes, std::size_t at, std::uint32_t value, bool big_endian) {
  for (int i = 0; i < 4; ++i) {
    // For i = 0 the shift is 24 in big-endian order, 0 in little-endian.
    const int shift = big_endian ? 24 - 8 * i : 8 * i;
    bytes[at + i] = static_cast<char>(value >> shift & 0xFF);
  }
}

std::string catalog_bytes(Messages messages, bool big_endian) {
  std::sort(messages.begin(), messages.end());
  const std::uint32_t n = static_cast<std::uint32_t>(messages.size());
  // Seven 32-bit header words; those not written below stay zero.
  const std::uint32_t originals = 28;
  const std::uint32_t translations = originals + 8 * n;
  std::string bytes(translations + 8 * n, '\0');
  put_catalog_word(bytes, 0, 0x950412de, big_endian);
  put_catalog_word(bytes, 8, n, big_endian);
  put_catalog_word(bytes, 12, originals, big_endian);
  put_catalog_word(bytes, 16, translations, big_endian);
  for (int side = 0; side < 2; ++side) {
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::string& text = side == 0 ? messages[i].first : messages[i].second;
      const std::uint32_t table = side == 0 ? originals : translations;
      put_catalog_word(bytes, table + 8 * i, static_cast<std::uint32_t>(text.size()), big_endian);
      // The offset is the current end, so it must be taken before the text is appended; the length
      // leaves out the closing NUL.
      put_catalog_word(bytes, table + 8 * i + 4, static_cast<std::uint32_t>(bytes.size()),
                       big_endian);
      bytes += text;
      bytes += '\0';
    }
  }
  return bytes;
}

}  // namespace qm::test
