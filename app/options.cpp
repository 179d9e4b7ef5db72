#include "app/options.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/modes.h"
#include "report/sections.h"
#include "sjis/cp932_text.h"
#include "sjis/escaped_name.h"
#include "sjis/format.h"
#include "sjis/messages.h"
#include "sjis/utf8_text.h"
#include "unitfile/number.h"

namespace qm {
namespace {

// /W2, -w2, /D=2 (which is 0): the letter of a section, then a number read
// as the data file's numbers are, keeping its low 16 bits. A lone "/" or
// "-" and an unknown letter are passed over; -h and -V, which a person
// may take for help and the version, are kept for a hint.
void read_level_option(std::string_view arg, CommandLine& command) {
  if (arg.size() < 2) return;
  if (const Section* section = section_of_letter(arg[1])) {
    command.report.*section->level = static_cast<std::int16_t>(read_number(arg.substr(2)));
  } else if (arg == "-h" || arg == "-V") {
    command.help_letters.emplace_back(arg);
  }
}

// "/W" and then "2": a level letter without its number, and a first file
// name that is one.
bool number_apart(std::string_view option, std::string_view name) {
  return option.size() == 2 && section_of_letter(option[1]) != nullptr && !name.empty() &&
         name.find_first_not_of("0123456789") == name.npos;
}

void usage_error(CommandLine& command, std::string message) {
  command.request = Request::kUsageError;
  command.usage_error = std::move(message);
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != b[i]) return false;
  }
  return true;
}

// The edits (a character inserted, left out, changed, or two neighbours
// swapped) that make b of a; limit + 1 for any more than limit.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
  if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return limit + 1;
  // Three rows of the table of distances between beginnings of a and b.
  std::vector<std::size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    std::size_t smallest = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t changed = last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, changed});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
      smallest = std::min(smallest, row[j]);
    }
    if (smallest > limit) return limit + 1;
    std::swap(before, last);
    std::swap(last, row);
  }
  return std::min(last[b.size()], limit + 1);
}

// The one name nearest to what was typed, within two edits; kNoOption when
// none is, or when several are equally near.
int nearest_long_option(std::span<const std::string_view> names, std::string_view given) {
  constexpr std::size_t kMostEdits = 2;
  if (given.empty()) return kNoOption;
  int nearest = kNoOption;
  std::size_t best = kMostEdits + 1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::size_t edits = edit_distance(given, names[i], kMostEdits);
    if (edits < best) {
      best = edits;
      nearest = static_cast<int>(i);
    } else if (edits == best && edits <= kMostEdits) {
      nearest = kAmbiguousOption;
    }
  }
  return nearest >= 0 ? nearest : kNoOption;
}

bool take_utf8(CommandLine& command, std::string_view, std::string_view) {
  command.encoding = Encoding::kUtf8;
  return true;
}

// A value's names and what each stands for.
template <typename T>
struct ValueName {
  std::string_view name;
  T value;
};

template <typename T, std::size_t N>
std::optional<T> value_named(const ValueName<T> (&names)[N], std::string_view given) {
  for (const ValueName<T>& entry : names) {
    if (equals_ignoring_case(given, entry.name)) return entry.value;
  }
  return std::nullopt;
}

constexpr ValueName<Encoding> kEncodingNames[] = {
    {"auto", Encoding::kAuto},     {"utf-8", Encoding::kUtf8},     {"utf8", Encoding::kUtf8},
    {"sjis", Encoding::kShiftJis}, {"cp932", Encoding::kShiftJis},
};

constexpr std::string_view kEncodingChoices = N_("auto, sjis or utf-8");
constexpr std::string_view kAmbiguousChoices = N_("auto, narrow or wide");

constexpr ValueName<Ambiguous> kAmbiguousNames[] = {
    {"auto", Ambiguous::kAuto},
    {"narrow", Ambiguous::kNarrow},
    {"wide", Ambiguous::kWide},
};

bool take_encoding(CommandLine& command, std::string_view value, std::string_view shown) {
  command.encoding = value_named(kEncodingNames, value);
  return command.encoding || reject_value(command, value, shown, kEncodingChoices);
}

bool take_ambiguous(CommandLine& command, std::string_view value, std::string_view shown) {
  command.ambiguous = value_named(kAmbiguousNames, value);
  return command.ambiguous || reject_value(command, value, shown, kAmbiguousChoices);
}

bool take_quiet(CommandLine& command, std::string_view, std::string_view) {
  command.quiet = true;
  return true;
}

// --sort=weight, --sort=-weight,pilot: columns of the summary.
bool take_sort(CommandLine& command, std::string_view value, std::string_view shown) {
  if (std::optional<std::vector<SummarySort>> sort = parse_summary_sort(value)) {
    command.summary_sort = std::move(*sort);
    return true;
  }
  return reject_value(command, value, shown,
                      format(tr("%s, or - and one of them; several separated by commas").c_str(),
                             summary_key_list().c_str()));
}

// --columns=mech,weight or all.
bool take_columns(CommandLine& command, std::string_view value, std::string_view shown) {
  command.summary_columns = parse_summary_columns(value);
  if (command.summary_columns) return true;
  return reject_value(
      command, value, shown,
      format(tr("all, or keys separated by commas: %s").c_str(), summary_key_list().c_str()));
}

bool take_totals(CommandLine& command, std::string_view, std::string_view) {
  command.totals = true;
  return true;
}

bool take_headings(CommandLine& command, std::string_view value, std::string_view shown) {
  constexpr ValueName<bool> kNames[] = {{"keys", false}, {"ja", true}};
  if (std::optional<bool> ja = value_named(kNames, value)) {
    command.japanese_headings = *ja;
    return true;
  }
  return reject_value(command, value, shown, N_("keys or ja"));
}

// A name's value as the unit's names are held: what was typed in UTF-8
// becomes Shift-JIS; other bytes are taken as Shift-JIS already.
std::string as_unit_text(std::string_view value) {
  bool ascii = true;
  for (char c : value) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii || !is_utf8(value)) return std::string(value);
  std::optional<Cp932Text> converted = utf8_to_cp932(value, "?");
  return converted ? std::move(converted->text) : std::string(value);
}

// --where=EXPR: KEY OP VALUE, as report/summary_filter.h reads it.
bool take_where(CommandLine& command, std::string_view value, std::string_view shown) {
  if (std::optional<SummaryFilter> filter = parse_summary_filter(value)) {
    if (filter->column->kind == SummaryKind::kName) filter->text = as_unit_text(filter->text);
    command.filters.push_back(std::move(*filter));
    return true;
  }
  return reject_value(command, value, shown,
                      "KEY OP VALUE: OP = != < <= > >= for a number, = != ~ for file, mech and "
                      "pilot; KEY one of " +
                          summary_key_list());
}

bool take_input_encoding(CommandLine& command, std::string_view value, std::string_view shown) {
  struct Name {
    std::string_view name;
    InputEncoding encoding;
  };
  static constexpr Name kNames[] = {
      {"auto", InputEncoding::kAuto},      {"sjis", InputEncoding::kShiftJis},
      {"cp932", InputEncoding::kShiftJis}, {"utf-8", InputEncoding::kUtf8},
      {"utf8", InputEncoding::kUtf8},
  };
  for (const Name& n : kNames) {
    if (equals_ignoring_case(value, n.name)) {
      command.input_encoding = n.encoding;
      return true;
    }
  }
  return reject_value(command, value, shown, kEncodingChoices);
}

bool take_strict(CommandLine& command, std::string_view, std::string_view) {
  command.strict = true;
  return true;
}

bool take_from_json(CommandLine& command, std::string_view, std::string_view) {
  command.from_json = true;
  return true;
}

bool take_force(CommandLine& command, std::string_view, std::string_view) {
  command.force = true;
  return true;
}

bool take_help(CommandLine& command, std::string_view, std::string_view) {
  command.request = Request::kHelp;
  return false;
}

bool take_version(CommandLine& command, std::string_view, std::string_view) {
  command.request = Request::kVersion;
  return false;
}

constexpr std::array<LongOption, 6> kOutputOptions = {{
    {"utf8", "", N_("write UTF-8 (same as --encoding=utf-8);\ncontrol characters become U+FFFD"),
     take_utf8},
    {"encoding", "ENC", N_("write in ENC: auto (the default), sjis or utf-8"), take_encoding},
    {"ambiguous", "HOW",
     N_("East Asian ambiguous characters in UTF-8:\n"
        "narrow (the default: padded to hold the\n"
        "columns), wide (left as converted) or auto"),
     take_ambiguous},
    {"quiet", "", N_("no banner, no status line of a file that loaded"), take_quiet},
    {"where", "EXPR",
     N_("show only the units for which EXPR holds: KEY OP\n"
        "VALUE with a summary key (weight>300, pilot~Ruka);\n"
        "given again, all must hold"),
     take_where},
    {"input-encoding", "ENC",
     N_("read each FILE as ENC: auto (the default:\n"
        "UTF-8 if it has a byte-order mark or is\n"
        "UTF-8 throughout, else Shift-JIS), sjis or\n"
        "utf-8"),
     take_input_encoding},
}};

// What goes with one mode; check_combination() sees that it does.
constexpr std::array<LongOption, 7> kModeOptions = {{
    {"sort", "KEYS",
     N_("with --summary: sort by the keys KEYS (-weight,pilot:\n"
        "the heaviest first, ties by pilot); ties keep their\norder"),
     take_sort, Mode::kSummary, N_("goes with '--summary'")},
    {"columns", "KEYS",
     N_("with --summary: these columns in this order (mech,at)\n"
        "or all; the table's own and every key of the CSV\nwithout it"),
     take_columns, Mode::kSummary, N_("goes with '--summary'")},
    {"totals", "", N_("with --summary=csv: the sum and the mean of each\nfigure as two last rows"),
     take_totals, Mode::kSummary, N_("goes with '--summary=csv'")},
    {"headings", "NAMES",
     N_("with --summary=csv: a heading row of keys (the\ndefault) or ja, the table's headings"),
     take_headings, Mode::kSummary, N_("goes with '--summary=csv'")},
    {"strict", "", N_("with --check: warnings fail as errors do"), take_strict, Mode::kCheck,
     N_("goes with '--check' only")},
    {"from-json", "",
     N_("with --write: FILE (or standard input) is the\n"
        "JSON Lines of one unit, as --json writes it"),
     take_from_json, Mode::kWrite, N_("needs '--write=OUT', the unit file to write")},
    {"force", "", N_("with --write: replace OUT if it exists"), take_force, Mode::kWrite,
     N_("goes with '--write' only")},
}};

constexpr std::array<LongOption, 2> kInfoOptions = {{
    {"help", "", N_("show this help and exit"), take_help},
    {"version", "", N_("show the version and exit"), take_version},
}};

// A long option found by its name or a beginning of it: one of the tables'
// options, or the mode that it chooses.
struct Found {
  std::string_view name;
  const LongOption* option = nullptr;
  const OutputMode* mode = nullptr;
};

// Every long option, in --help's order.
std::vector<Found> all_long_options() {
  std::vector<Found> all;
  for (const LongOption& o : kOutputOptions) all.push_back({o.name, &o, nullptr});
  for (const OutputMode& m : output_modes()) {
    if (!m.option.empty()) all.push_back({m.option, nullptr, &m});
  }
  for (const LongOption& o : kModeOptions) all.push_back({o.name, &o, nullptr});
  for (const LongOption& o : kInfoOptions) all.push_back({o.name, &o, nullptr});
  return all;
}

// The message for two modes chosen at once, naming them in table order.
std::string modes_together(Mode a, Mode b) {
  std::vector<std::string> names;
  for (const OutputMode& m : output_modes()) {
    if (m.mode == a || m.mode == b) names.emplace_back(m.option);
  }
  if (names.size() != 2) return tr("these options cannot be used together");
  return format(tr("options '--%s' and '--%s' cannot be used together").c_str(), names[0].c_str(),
                names[1].c_str());
}

bool take_mode(CommandLine& command, const OutputMode& mode) {
  // --diff --json: the differences as JSON, in either order.
  const bool diff_and_json = (command.mode == Mode::kDiff && mode.mode == Mode::kJson) ||
                             (command.mode == Mode::kJson && mode.mode == Mode::kDiff);
  if (diff_and_json) {
    command.mode = Mode::kDiff;
    command.diff_json = true;
    return true;
  }
  if (command.mode != Mode::kView && command.mode != mode.mode) {
    usage_error(command, modes_together(command.mode, mode.mode));
    return false;
  }
  command.mode = mode.mode;
  return true;
}

// What only some modes take, and the files that --write needs: checked
// once every option is read, so that their order does not matter. Of the
// options given without their mode the first is told.
void check_combination(CommandLine& command, std::span<const LongOption* const> given) {
  for (const LongOption* option : given) {
    if (option->mode != Mode::kView && option->mode != command.mode) {
      usage_error(command, format(tr("option '--%s' %s").c_str(), std::string(option->name).c_str(),
                                  tr(option->without_mode).c_str()));
      return;
    }
  }
  if (command.mode == Mode::kWrite &&
      (command.file_names.size() > 1 || (command.file_names.empty() && !command.from_json))) {
    usage_error(command, command.from_json
                             ? tr("option '--write' writes one unit: give one JSON Lines file, "
                                  "or none for standard input")
                             : tr("option '--write' writes one unit: give one FILE"));
  }
  // Two options of the summary go with its CSV only.
  if (command.summary_form != SummaryForm::kCsv) {
    if (command.totals) usage_error(command, tr("option '--totals' goes with '--summary=csv'"));
    if (command.japanese_headings) {
      usage_error(command, tr("option '--headings' goes with '--summary=csv'"));
    }
  }
  if (!command.filters.empty() && command.mode == Mode::kWrite) {
    usage_error(command, tr("option '--where' cannot be used with '--write'"));
  }
  if (!command.filters.empty() && command.mode == Mode::kDiff) {
    usage_error(command, tr("option '--where' cannot be used with '--diff'"));
  }
  if (command.mode == Mode::kDiff && command.file_names.size() != 2) {
    usage_error(command, tr("option '--diff' compares two units: give two FILEs"));
  }
}

// The option that given, the name of the long option arg or a beginning
// of it, means. Nothing, with the usage error set, when it means none or
// more than one.
std::optional<Found> look_up_long_option(std::string_view arg, std::string_view given,
                                         CommandLine& command) {
  const std::vector<Found> all = all_long_options();
  std::vector<std::string_view> names;
  for (const Found& f : all) names.push_back(f.name);
  const int match = match_long_option(names, given);
  if (match >= 0) return all[static_cast<std::size_t>(match)];
  if (match == kNoOption) {
    std::string message = format(tr("unrecognized option '%s'").c_str(), escaped_name(arg).c_str());
    const int near = nearest_long_option(names, given);
    if (near >= 0) {
      message += '\n';
      message += format(tr("Did you mean '--%s'?").c_str(),
                        std::string(names[static_cast<std::size_t>(near)]).c_str());
    }
    usage_error(command, std::move(message));
    return std::nullopt;
  }
  std::string message =
      format(tr("option '%s' is ambiguous; possibilities:").c_str(), escaped_name(arg).c_str());
  for (std::string_view name : names) {
    if (name.starts_with(given)) message.append(" '--").append(name).append("'");
  }
  usage_error(command, std::move(message));
  return std::nullopt;
}

// Reads the long option args[i] ("--name" or "--name=value"); a value that
// the option needs may also come as the next argument, and then i moves on
// to it, and the option joins those taken. False when option reading ends
// here.
bool read_long_option(const std::vector<std::string>& args, std::size_t& i, CommandLine& command,
                      std::vector<const LongOption*>& taken) {
  std::string_view arg = args[i];
  std::string_view given = arg.substr(2);
  std::size_t equals = given.find('=');
  std::optional<std::string_view> value;
  if (equals != given.npos) {
    value = given.substr(equals + 1);
    given = given.substr(0, equals);
  }
  const std::optional<Found> found = look_up_long_option(arg, given, command);
  if (!found) return false;
  const std::string shown = "--" + std::string(found->name);
  const bool takes_value = (found->option != nullptr && !found->option->value_name.empty()) ||
                           (found->mode != nullptr && found->mode->value_required);
  // A mode's value is optional, so it comes only after "=", unless the
  // mode needs it (--write OUT).
  if (value && found->mode != nullptr && found->mode->take_value != nullptr) {
    return take_mode(command, *found->mode) && found->mode->take_value(command, *value, shown);
  }
  if (value && !takes_value) {
    usage_error(command,
                format(tr("option '%s' doesn't allow an argument").c_str(), shown.c_str()));
    return false;
  }
  if (!value && takes_value) {
    if (i + 1 == args.size()) {
      usage_error(command, format(tr("option '%s' requires an argument").c_str(), shown.c_str()));
      return false;
    }
    value = args[++i];
  }
  if (found->mode != nullptr) {
    if (value && found->mode->take_value != nullptr) {
      return take_mode(command, *found->mode) && found->mode->take_value(command, *value, shown);
    }
    return take_mode(command, *found->mode);
  }
  taken.push_back(found->option);
  return found->option->take(command, value.value_or(""), shown);
}

bool is_option(std::string_view arg) {
  if (arg.empty() || (arg[0] != '/' && arg[0] != '-')) return false;
  // Off DOS "/" also begins every absolute path: /home/me/unit.dat is a
  // file, not the level option /h. No level option holds a second "/".
  if (arg[0] == '/' && arg.find('/', 1) != arg.npos) return false;
  return true;
}

}  // namespace

std::string invalid_value_message(std::string_view value, std::string_view given_to,
                                  std::string_view choices) {
  const bool option = given_to.starts_with("--");
  const std::string shown = escaped_name(value);
  const std::string to(given_to);
  const std::string use(choices);
  return format(option ? tr("invalid argument '%s' for '%s' (use %s)").c_str()
                       : tr("invalid value '%s' of %s (use %s)").c_str(),
                shown.c_str(), to.c_str(), use.c_str());
}

bool reject_value(CommandLine& command, std::string_view value, std::string_view shown,
                  std::string_view choices) {
  usage_error(command, invalid_value_message(value, shown, tr(choices)));
  return false;
}

std::string_view encoding_choices() { return kEncodingChoices; }
std::string_view ambiguous_choices() { return kAmbiguousChoices; }

int match_long_option(std::span<const std::string_view> names, std::string_view given) {
  if (given.empty()) return kNoOption;
  int match = kNoOption;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!names[i].starts_with(given)) continue;
    if (names[i].size() == given.size()) return static_cast<int>(i);
    match = match == kNoOption ? static_cast<int>(i) : kAmbiguousOption;
  }
  return match;
}

std::span<const LongOption> output_options() { return kOutputOptions; }

std::optional<Encoding> encoding_named(std::string_view value) {
  return value_named(kEncodingNames, value);
}

std::optional<Ambiguous> ambiguous_named(std::string_view value) {
  return value_named(kAmbiguousNames, value);
}

bool looks_like_option(std::string_view arg) { return arg.size() >= 2 && is_option(arg); }

std::span<const LongOption> mode_options() { return kModeOptions; }
std::span<const LongOption> info_options() { return kInfoOptions; }

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine command;
  std::vector<const LongOption*> given;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--") {
      command.options_ended_by_dashes = true;
      ++i;
      break;
    }
    if (!is_option(arg)) break;
    if (arg.starts_with("--")) {
      if (!read_long_option(args, i, command, given)) return command;
    } else {
      read_level_option(arg, command);
    }
  }
  if (i > 0 && i < args.size() && !command.options_ended_by_dashes &&
      number_apart(args[i - 1], args[i])) {
    command.level_apart = args[i - 1];
  }
  command.file_names.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  check_combination(command, given);
  // A usage error names no file to be read.
  if (command.request == Request::kUsageError) command.file_names.clear();
  return command;
}

}  // namespace qm
