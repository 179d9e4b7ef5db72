#include "app/options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "unitfile/number.h"

namespace qm {
namespace {

// The level an option letter sets, in either case; null for any other.
std::int16_t* level_of(char letter, ReportOptions& report) {
  switch (letter) {
    case 'D': case 'd': return &report.pilot_detail;
    case 'M': case 'm': return &report.mechanic_detail;
    case 'G': case 'g': return &report.body_detail;
    case 'A': case 'a': return &report.action_detail;
    case 'E': case 'e': return &report.equipment_detail;
    case 'W': case 'w': return &report.weapons_detail;
    default: return nullptr;
  }
}

// /W2, -w2, /D=2 (which is 0): the letter, then a number read as the data
// file's numbers are, keeping its low 16 bits. A lone "/" or "-" and an
// unknown letter are passed over.
void read_level_option(std::string_view arg, ReportOptions& report) {
  if (arg.size() < 2) return;
  if (std::int16_t* level = level_of(arg[1], report)) {
    *level = static_cast<std::int16_t>(read_number(arg.substr(2)));
  }
}

enum class LongOption { kUtf8, kEncoding, kCheck, kJson, kHelp, kVersion };

struct LongOptionName {
  std::string_view name;
  LongOption option;
  bool takes_value;
};

// The names begin with different letters, so no beginning of one is also
// the beginning of another.
constexpr LongOptionName kLongOptions[] = {
    {"utf8", LongOption::kUtf8, false},
    {"encoding", LongOption::kEncoding, true},
    {"check", LongOption::kCheck, false},
    {"json", LongOption::kJson, false},
    {"help", LongOption::kHelp, false},
    {"version", LongOption::kVersion, false},
};

const LongOptionName* find_long_option(std::string_view given) {
  for (const LongOptionName& entry : kLongOptions) {
    if (!given.empty() && entry.name.starts_with(given)) return &entry;
  }
  return nullptr;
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

bool read_encoding(std::string_view value, Encoding& encoding) {
  for (std::string_view name : {"utf-8", "utf8"}) {
    if (equals_ignoring_case(value, name)) {
      encoding = Encoding::kUtf8;
      return true;
    }
  }
  for (std::string_view name : {"sjis", "cp932"}) {
    if (equals_ignoring_case(value, name)) {
      encoding = Encoding::kShiftJis;
      return true;
    }
  }
  return false;
}

void usage_error(CommandLine& command, std::string message) {
  command.request = Request::kUsageError;
  command.usage_error = std::move(message);
}

// Reads the long option args[i] ("--name" or "--name=value"); a value that
// the option needs may also come as the next argument, and then i moves on
// to it. False when option reading ends here.
bool read_long_option(const std::vector<std::string>& args, std::size_t& i,
                      CommandLine& command) {
  std::string_view arg = args[i];
  std::string_view given = arg.substr(2);
  std::size_t equals = given.find('=');
  std::optional<std::string_view> value;
  if (equals != given.npos) {
    value = given.substr(equals + 1);
    given = given.substr(0, equals);
  }
  const LongOptionName* entry = find_long_option(given);
  if (entry == nullptr) {
    usage_error(command, "unrecognized option '" + std::string(arg) + "'");
    return false;
  }
  std::string shown = "--" + std::string(entry->name);
  if (value && !entry->takes_value) {
    usage_error(command, "option '" + shown + "' doesn't allow an argument");
    return false;
  }
  if (!value && entry->takes_value) {
    if (i + 1 == args.size()) {
      usage_error(command, "option '" + shown + "' requires an argument");
      return false;
    }
    value = args[++i];
  }
  switch (entry->option) {
    case LongOption::kUtf8:
      command.encoding = Encoding::kUtf8;
      return true;
    case LongOption::kEncoding:
      if (!read_encoding(*value, command.encoding)) {
        usage_error(command, "invalid argument '" + std::string(*value) +
                                 "' for '" + shown + "' (use sjis or utf-8)");
        return false;
      }
      return true;
    case LongOption::kCheck:
    case LongOption::kJson: {
      Mode mode = entry->option == LongOption::kCheck ? Mode::kCheck : Mode::kJson;
      if (command.mode != Mode::kView && command.mode != mode) {
        usage_error(command, "options '--check' and '--json' cannot be used together");
        return false;
      }
      command.mode = mode;
      return true;
    }
    case LongOption::kHelp:
      command.request = Request::kHelp;
      return false;
    case LongOption::kVersion:
      command.request = Request::kVersion;
      return false;
  }
  return false;
}

bool is_option(std::string_view arg) {
  if (arg.empty() || (arg[0] != '/' && arg[0] != '-')) return false;
  // Off DOS "/" also begins every absolute path: /home/me/unit.dat is a
  // file, not the level option /h. No level option holds a second "/".
  if (arg[0] == '/' && arg.find('/', 1) != arg.npos) return false;
  return true;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine command;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (!is_option(arg)) break;
    if (arg.starts_with("--")) {
      if (!read_long_option(args, i, command)) return command;
    } else {
      read_level_option(arg, command.report);
    }
  }
  command.file_names.assign(args.begin() + static_cast<std::ptrdiff_t>(i),
                            args.end());
  return command;
}

}  // namespace qm
