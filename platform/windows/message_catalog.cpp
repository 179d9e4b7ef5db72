#include "platform/message_catalog.h"

namespace qm {

// MinGW has no message catalogs: the English words.
void open_message_catalog() {}

const char* catalog_text(const std::string&) { return nullptr; }

const char* catalog_plural(const std::string&, const std::string&, unsigned long) {
  return nullptr;
}

}  // namespace qm
