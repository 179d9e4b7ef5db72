// Which plural form of a message a count takes, by the rule a message
// catalog gives in its header ("plural=(n != 1);"): a C expression of n
// with the operators ?:, ||, &&, ==, !=, <, >, <=, >=, +, -, *, /, %, !
// and parentheses, the one form every catalog writes its rule in.
#pragma once

#include <optional>
#include <string_view>

namespace qm {

// The value of rule for n; nothing for a rule that is not such an
// expression, nests too deep or divides by zero.
std::optional<unsigned long> plural_index(std::string_view rule, unsigned long n);

}  // namespace qm
