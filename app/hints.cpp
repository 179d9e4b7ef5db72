#include "app/hints.h"

#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "app/options.h"
#include "platform/byte_file.h"
#include "platform/shell_quote.h"
#include "sjis/format.h"
#include "sjis/utf8_text.h"
#include "unitfile/unit_check.h"

namespace qm {
namespace {

// Enough of a file to tell its encoding.
constexpr std::size_t kSniffBytes = 64 * 1024;

std::string start_of_file(std::string_view name) {
  std::unique_ptr<ByteFile> file = open_byte_file(std::string(name)).file;
  if (!file) return "";
  std::string bytes(kSniffBytes, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    std::size_t n = file->read(bytes.data() + got, bytes.size() - got).size;
    if (n == 0) break;  // the end, or a read that failed: what came so far
    got += n;
  }
  bytes.resize(got);
  return bytes;
}

void write_hint(Sink& err, std::string_view before, std::string_view name = {},
                std::string_view after = {}) {
  err.write("hint: ");
  err.write(before);
  if (!name.empty()) err.write_name(name);
  if (!after.empty()) err.write(after);
  err.write("\n");
  err.flush();
}

// The command that checks the file, as the user would type it.
std::string check_command(std::string_view name) {
  std::string command = "qmview --check ";
  if (looks_like_option(name)) command += "-- ";
  return command + quoted_for_shell(name);
}

}  // namespace

bool looks_like_utf8_text(std::string_view start) {
  if (start.starts_with("\xEF\xBB\xBF")) return true;
  // A character cut off where the bytes end is no fault of the file.
  std::size_t end = start.size();
  for (std::size_t back = 1; back <= 3 && back <= start.size(); ++back) {
    auto b = static_cast<unsigned char>(start[start.size() - back]);
    if ((b & 0xC0) == 0xC0) {
      end = start.size() - back;
      break;
    }
    if ((b & 0xC0) != 0x80) break;
  }
  std::string_view whole = start.substr(0, end);
  bool beyond_ascii = false;
  for (char c : whole) beyond_ascii |= static_cast<unsigned char>(c) >= 0x80;
  return beyond_ascii && is_utf8(whole);
}

// A hint is a help, never a failure: when memory runs out for one, it is
// left out (and the run does not count it).
void hint_not_loaded(Sink& err, const NotLoaded& file) try {
  if (file.misplaced_option) {
    write_hint(err, "'", file.name, "' looks like an option; options go before file names");
  } else if (!file.reason.empty()) {
    write_hint(err, file.reason);
  }
} catch (const std::bad_alloc&) {
}

void hint_loaded(Sink& err, std::string_view name, InputEncoding encoding) try {
  if (looks_like_utf8_text(start_of_file(name))) {
    if (encoding == InputEncoding::kShiftJis) {
      write_hint(err,
                 "the file looks like UTF-8 text, but --input-encoding=sjis reads it as "
                 "Shift-JIS");
    } else {
      // Read right; the game's own tools may not read it.
      write_hint(err, "the file is UTF-8 text and was read as such; qmview --write=OUT ",
                 quoted_for_shell(name), " writes it in the game's Shift-JIS");
    }
    return;
  }
  // Only errors: a warning is a departure the viewer reads right.
  FileCheck check = check_unit_file(std::string(name), nullptr, encoding);
  if (check.failure != LoadFailure::kNone) return;
  std::size_t errors = 0;
  for (const Finding& f : check.findings) errors += f.level == Level::kError ? 1 : 0;
  if (errors == 0) return;
  std::string count;
  append_format(count, "%zu layout problem%s; ", errors, errors == 1 ? "" : "s");
  write_hint(err, count, check_command(name), " tells where");
} catch (const std::bad_alloc&) {
}

void hint_command_line(Sink& err, const CommandLine& command) try {
  for (const std::string& letter : command.help_letters) {
    write_hint(err,
               letter == "-h" ? "for help, qmview --help" : "for the version, qmview --version");
  }
  if (!command.level_apart.empty()) {
    const std::string& level = command.level_apart;
    const std::string& number = command.file_names.front();
    write_hint(err, level + " " + number + " reads as " + level + " and a file named " + number +
                        "; write " + level + number);
  }
  if (command.help_letters.empty() && command.file_names.empty()) {
    write_hint(err, "no file named; qmview --help tells how");
  }
} catch (const std::bad_alloc&) {
}

}  // namespace qm
