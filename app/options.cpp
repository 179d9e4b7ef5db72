#include "app/options.h"

#include <cstdint>
#include <string_view>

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

// Long options (--name) have none of their own yet and are passed over,
// as any option with an unknown letter is.
void read_long_option(std::string_view, CommandLine&) {}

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
      read_long_option(arg, command);
    } else {
      read_level_option(arg, command.report);
    }
  }
  command.file_names.assign(args.begin() + static_cast<std::ptrdiff_t>(i),
                            args.end());
  return command;
}

}  // namespace qm
