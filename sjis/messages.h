// The words of a message for a person, in the user's language
// (platform/message_catalog.h) and in the program's own code page 932,
// so that they go out in the stream's encoding as every other text does.
// A message is marked where it is written, tr("...") or tr_n("...", "...", n), or where a table
// holds it, N_("..."), to be looked up when it is used; scripts/update_po
// gathers the marked ones into po/ja.po. What is part of the report or
// read by scripts (the status lines, --json, the CSV keys, --check's
// "FILE:LINE:FIELD: LEVEL:") is never marked.
#pragma once

#include <string>
#include <string_view>

// Marks a message a table holds; the table's user looks it up with tr().
#define N_(text) text

namespace qm {

// The message in the user's language, else as it is (English, ASCII).
std::string tr(std::string_view msgid);

// The form for n of a message with a singular and a plural.
std::string tr_n(std::string_view singular, std::string_view plural, unsigned long long n);

}  // namespace qm
