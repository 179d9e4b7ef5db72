/*
 * Puts double quotes around a name unless is_plain_for_shell accepts it.
 */
#include "platform/shell_quote.h"

namespace qm {

std::string quoted_for_shell(std::string_view name) {
  if (is_plain_for_shell(name)) return std::string(name);
  return "\"" + std::string(name) + "\"";
}

}  // namespace qm
