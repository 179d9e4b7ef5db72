/*
 * Chooses the advice lines that go to the error sink for a file or a command line. The public
 * functions only weigh what the caller has already found out, and pass their text to write_hint,
 * which adds the prefix and the line end. Nothing is kept between calls, and std::bad_alloc stops
 * at each public function, so a caller needs no handler of its own.
 */
#include "app/hints.h"

#include <new>
#include <string>

#include "app/options.h"
#include "platform/shell_quote.h"
#include "sjis/format.h"
#include "sjis/messages.h"

namespace qm {
namespace {

void write_hint(Sink& err, std::string_view before, std::string_view name = {},
                std::string_view after = {}) {
  err.write(tr("hint: "));
  err.write(before);
  if (!name.empty()) err.write_name(name);
  if (!after.empty()) err.write(after);
  err.write("\n");
  err.flush();
}

// The command that checks the file, as the user would type it.
std::string check_command(std::string_view name) {
  std::string command = "qmview --check ";
  // A name such as /W2 would be taken for an option again, so the command becomes qmview --check
  // -- followed by the quoted name.
  if (looks_like_option(name)) command += "-- ";
  return command + quoted_for_shell(name);
}

}  // namespace

// A hint is a help, never a failure: when memory runs out for one, it is
// left out (and the run does not count it).
void hint_not_loaded(Sink& err, const NotLoaded& file) try {
  // A misplaced option goes before the system's reason, which would only say that no such file
  // exists. With neither, nothing is written.
  if (file.misplaced_option) {
    write_hint(err, tr("'"), file.name, tr("' looks like an option; options go before file names"));
  } else if (!file.reason.empty()) {
    write_hint(err, file.reason);
  }
} catch (const std::bad_alloc&) {
}

void hint_loaded(Sink& err, const LoadedFile& file) try {
  const InputReading& r = file.reading;
  // Quoted because the name becomes part of a command the user can copy.
  const std::string name = quoted_for_shell(file.name);
  // At most one of these three encoding hints is written, and an encoding forced by the user is
  // looked at first.
  if (file.encoding == InputEncoding::kShiftJis && file.auto_reads_utf8) {
    write_hint(err, tr("the file looks like UTF-8 text, but --input-encoding=sjis reads it as "
                       "Shift-JIS"));
  } else if (r.utf8 && !r.unconverted) {
    // Read right; the game's own tools may not read it.
    write_hint(err, tr("the file is UTF-8 text and was read as such; qmview --write=OUT "), name,
               tr(" writes it in the game's Shift-JIS"));
  } else if (r.also_utf8) {
    write_hint(err, tr("the file was read as Shift-JIS, though it is well-formed UTF-8 too; "
                       "--input-encoding=utf-8 reads it as UTF-8"));
  }
  // Independent of the encoding hint above, so a file can get two lines. Replaced characters hide
  // the layout count, as both lead to the same --check command: with 2 replaced and 3 layout
  // errors, only the 2 are told.
  if (r.replaced > 0) {
    // This copy only selects singular or plural; the number printed is r.replaced itself.
    const auto n = static_cast<unsigned long long>(r.replaced);
    std::string count = format(tr_n("%lld character that code page 932 lacks became %s; ",
                                    "%lld characters that code page 932 lacks became %s; ", n)
                                   .c_str(),
                               r.replaced, std::string(kReplacementMark).c_str());
    write_hint(err, count, check_command(file.name), tr(" tells where"));
  } else if (file.layout_errors > 0) {
    // Only errors: a warning is a departure the viewer reads right.
    std::string count =
        format(tr_n("%zu layout problem; ", "%zu layout problems; ", file.layout_errors).c_str(),
               file.layout_errors);
    write_hint(err, count, check_command(file.name), tr(" tells where"));
  }
} catch (const std::bad_alloc&) {
}

void hint_command_line(Sink& err, const CommandLine& command) try {
  for (const std::string& letter : command.help_letters) {
    write_hint(err, letter == "-h" ? tr("for help, qmview --help")
                                   : tr("for the version, qmview --version"));
  }
  if (!command.level_apart.empty()) {
    const std::string& level = command.level_apart;
    // Taking the front needs at least one file name: level_apart must be set only when the number
    // was read as the first one. For "/W 2" the level is /W and the number 2, and the advice is to
    // write /W2.
    const std::string& number = command.file_names.front();
    write_hint(
        err, format(tr("%s %s reads as %s and a file named %s; write %s%s").c_str(), level.c_str(),
                    number.c_str(), level.c_str(), number.c_str(), level.c_str(), number.c_str()));
  }
  if (command.help_letters.empty() && command.file_names.empty()) {
    write_hint(err, tr("no file named; qmview --help tells how"));
  }
} catch (const std::bad_alloc&) {
}

}  // namespace qm
