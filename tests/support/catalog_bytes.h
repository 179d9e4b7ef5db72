// Message catalogs as msgfmt lays them out, made from a list of messages,
// for the tests of the catalog reader and of the catalogs a build carries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// A msgid (with its plural after a NUL) and its translation (its forms
// separated by NULs); the msgid "" is the header.
using Messages = std::vector<std::pair<std::string, std::string>>;

// Puts value at `at` of bytes, in the byte order asked for.
void put_catalog_word(std::string& bytes, std::size_t at, std::uint32_t value, bool big_endian);

// The header, the two tables of length and offset, then every string with
// its NUL; the msgids sorted.
std::string catalog_bytes(Messages messages, bool big_endian = false);

}  // namespace qm::test
