/*
 * Settles how output text is encoded, in two steps. choose_text merges the parsed command line
 * with the defaults read from the environment into one TextChoice; stream_text then combines that
 * choice with the place a stream goes to, so one choice can give different results for different
 * streams. encoding_in_force words the outcome for the user.
 */
#include "app/stream_text.h"

#include <cstdlib>

namespace qm {
namespace {

std::optional<std::string> environment_value(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so it never reaches the name lookup as an invalid
  // value.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

template <typename T>
std::string read_default(const std::optional<std::string>& value, std::string_view variable,
                         std::optional<T> (*named)(std::string_view), std::string_view choices,
                         T& setting) {
  if (!value) return "";
  std::optional<T> read = named(*value);
  // Returns before setting is assigned, so a bad value leaves it as it was.
  if (!read) return invalid_value_message(*value, variable, choices);
  setting = *read;
  return "";
}

}  // namespace

UserDefaults user_defaults_from_environment() {
  return UserDefaults{environment_value("QMVIEW_ENCODING"), environment_value("QMVIEW_AMBIGUOUS")};
}

std::string choose_text(const CommandLine& command, const UserDefaults& defaults,
                        TextChoice& choice) {
  // A variable that the command line overrides is not parsed: with --enc=sjis, a QMVIEW_ENCODING
  // of latin1 raises no error.
  if (command.encoding) {
    choice.encoding = *command.encoding;
    choice.encoding_chosen_by = ChosenBy::kCommandLine;
  } else if (defaults.encoding) {
    choice.encoding_chosen_by = ChosenBy::kVariable;
    std::string error = read_default(defaults.encoding, "QMVIEW_ENCODING", encoding_named,
                                     encoding_choices(), choice.encoding);
    if (!error.empty()) return error;
  }
  if (command.ambiguous) {
    choice.ambiguous = *command.ambiguous;
    return "";
  }
  return read_default(defaults.ambiguous, "QMVIEW_AMBIGUOUS", ambiguous_named, ambiguous_choices(),
                      choice.ambiguous);
}

StreamText stream_text(const TextChoice& choice, const StreamPlace& place) {
  StreamText text;
  text.utf8 = choice.encoding == Encoding::kUtf8 ||
              (choice.encoding == Encoding::kAuto && place.locale_utf8);
  if (!text.utf8) {
    text.terminal_safe = place.terminal;
    text.breaks_c1_pairs = place.terminal && place.locale_utf8;
    return text;
  }
  switch (choice.ambiguous) {
    case Ambiguous::kAuto:
      // Both conditions count: a Windows pipe has ambiguous_narrow false too, yet is filled as
      // narrow because it is no terminal.
      text.fill = place.terminal && !place.ambiguous_narrow ? ColumnFill::kNone
                                                            : ColumnFill::kAmbiguousNarrow;
      break;
    case Ambiguous::kNarrow: text.fill = ColumnFill::kAmbiguousNarrow; break;
    case Ambiguous::kWide: text.fill = ColumnFill::kAmbiguousWide; break;
  }
  return text;
}

std::string encoding_in_force(const TextChoice& choice, const StreamText& text) {
  std::string line = text.utf8 ? "UTF-8" : "Shift-JIS";
  // An explicit --encoding=auto also falls through to the locale's wording, since the locale then
  // decides.
  if (choice.encoding != Encoding::kAuto) {
    return line + (choice.encoding_chosen_by == ChosenBy::kVariable ? " (QMVIEW_ENCODING)"
                                                                    : " (--encoding or --utf8)");
  }
  return line + " (the locale's character set)";
}

}  // namespace qm
