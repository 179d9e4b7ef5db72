// The messages qmview writes for a person, in the user's language: the
// system's message catalogs on POSIX (gettext(3), the text domain
// "qmview"), where LANGUAGE, LC_ALL, LC_MESSAGES and LANG choose as for
// every GNU tool; on Windows the catalogs compiled into the program
// (platform/embedded_catalogs.h), chosen by LANGUAGE where it is set,
// else by the user's UI language; in the web page the same compiled
// catalogs, chosen by the page (choose_message_language). The catalog's
// texts come back in UTF-8 whatever the locale; sjis/messages.h
// turns them into the program's own code page 932. Only the program opens
// the catalog: a test that runs qmview in its own process keeps the
// English words.
#pragma once

#include <string>

namespace qm {

// Opens the catalog the environment chooses. On POSIX QMVIEW_LOCALEDIR
// names the folder that holds <language>/LC_MESSAGES/qmview.mo, for a
// build that is not installed; else the installed one beside the
// program, else the one of the prefix it was built for.
void open_message_catalog();

// The web page's core only: the catalog of the language the page's
// language control shows ("ja"), in place of the one before; English for
// one that has no catalog ("en"). The page asks again when the reader
// switches.
void choose_message_language(const std::string& language);

// The text of msgid in the user's language, in UTF-8; nothing where the
// catalog has none (or was not opened), to be written as msgid is.
const char* catalog_text(const std::string& msgid);

// The same for a message with a plural form: the form for n.
const char* catalog_plural(const std::string& singular, const std::string& plural, unsigned long n);

}  // namespace qm
