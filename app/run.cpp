#include "app/run.h"

#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "app/hints.h"
#include "app/modes.h"
#include "app/options.h"
#include "app/run_output.h"
#include "app/usage.h"
#include "platform/arguments.h"
#include "platform/console.h"
#include "platform/cp932_encoder.h"
#include "platform/message_catalog.h"
#include "platform/out_of_memory.h"
#include "platform/standard_streams.h"
#include "platform/system_error.h"
#include "platform/terminal.h"
#include "sjis/format.h"
#include "sjis/messages.h"
#include "sjis/terminal_safe_sink.h"
#include "sjis/utf8_sink.h"

namespace qm {
namespace {

// Help, the version and a usage error take the place of the run: no
// banner, nothing read, standard output holds only the text asked for.
// help_here: what --help says of standard output's encoding, or nothing.
int carry_out(const CommandLine& command, Sink& out, Sink& err, bool hints,
              std::string_view help_here, int out_width) {
  OutOfMemory memory(out, err, kOutOfMemoryWords);
  RunOutput io{out, err, memory, hints, out_width};
  int status = 0;
  switch (command.request) {
    case Request::kHelp:
      out.write(help_text(help_here));
      out.flush();
      return 0;
    case Request::kVersion:
      out.write(version_line());
      out.flush();
      return 0;
    case Request::kUsageError: report_usage_error(io, command.usage_error); return 2;
    case Request::kRun:
      // The report and the summary say it after their banner.
      if (hints && command.mode != Mode::kView && command.mode != Mode::kSummary) {
        hint_command_line(err, command);
      }
      status = output_mode(command.mode).run(command, io);
      break;
  }
  // Memory that ran out anywhere, even where the run could go on with
  // less (a field, a row, the rest of a report, a file), is a failure too.
  if (status == 0 && memory.reports() != 0) status = 1;
  return status;
}

void report_write_error(Sink& out, Sink& err, int code) {
  try {
    OutOfMemory memory(out, err, kOutOfMemoryWords);
    RunOutput io{out, err, memory};
    write_err(
        io,
        "qmview: " + format(tr("write error: %s").c_str(), system_error_text(code).c_str()) + "\n");
  } catch (const std::bad_alloc&) {
    OutOfMemory memory(out, err, kOutOfMemoryWords);
    memory.report();
  }
}

// Tells, once, of a write to standard output that failed, now that all is
// written; a lost write fails the run, as does one to standard error,
// which nothing can be told on.
int finish_output(int status, Sink& out, Sink& err) {
  out.flush();
  err.flush();
  const int code = out.write_error();
  if (code != 0) report_write_error(out, err, code);
  if (code == 0 && err.write_error() == 0) return status;
  return status == 0 ? 1 : status;
}

// One standard stream in the encoding it is written in.
class EncodedStream {
 public:
  EncodedStream(Sink& stream, const StreamText& text) {
    if (text.utf8) {
      sink_ = &utf8_.emplace(stream, text.fill);
    } else if (text.terminal_safe) {
      sink_ = &safe_.emplace(stream, text.breaks_c1_pairs);
    } else {
      sink_ = &stream;
    }
  }
  Sink& sink() { return *sink_; }
  void finish() {
    if (utf8_) utf8_->finish();
  }

 private:
  std::optional<Utf8Sink> utf8_;
  std::optional<TerminalSafeSink> safe_;
  Sink* sink_;
};

// The run proper: options first, then what they ask for.
int run_command_line(const std::vector<std::string>& args, Sink& out, Sink& err,
                     const RunPlace& place) {
  // Reading the options writes nothing, so they come before the banner,
  // which must already be in the encoding that they choose.
  CommandLine command = parse_command_line(args);
  TextChoice choice;
  std::string error = choose_text(command, place.defaults, choice);
  if (!error.empty() && command.request == Request::kRun) {
    command.request = Request::kUsageError;
    command.usage_error = error;
  }
  const OutputMode& mode = output_mode(command.mode);
  const std::string_view need = mode.needs_converter ? mode.needs_converter(command) : "";
  if (!need.empty() && command.request == Request::kRun && !Cp932Encoder().available()) {
    command.request = Request::kUsageError;
    command.usage_error = format(
        tr("cannot %s: this system has no converter for code page 932").c_str(), tr(need).c_str());
  }
  StreamText out_text = stream_text(choice, place.out);
  StreamText err_text = stream_text(choice, place.err);
  // Lives longest, so that all is written when the console gets back its
  // code page. A console shows one code page; the stream that is one
  // says which.
  bool console_utf8 = place.out.terminal || !place.err.terminal ? out_text.utf8 : err_text.utf8;
  ConsoleSetup console(console_utf8 ? ConsoleText::utf8 : ConsoleText::cp932);
  EncodedStream out_stream(out, out_text);
  EncodedStream err_stream(err, err_text);
  // A mode that makes UTF-8 itself, its controls escaped, has only its
  // messages converted.
  const bool own_encoding = mode.writes_own_encoding && mode.writes_own_encoding(command);
  Sink& out_target = own_encoding ? out : out_stream.sink();
  // Only a person at a terminal asks which encoding is in force; a pipe
  // keeps the bytes it always had.
  const std::string help_here = command.request == Request::kHelp && place.out.terminal
                                    ? encoding_in_force(choice, out_text)
                                    : std::string();
  int status = carry_out(command, out_target, err_stream.sink(), place.err.terminal, help_here,
                         place.out_width);
  out_stream.finish();
  err_stream.finish();
  return finish_output(status, out_target, err_stream.sink());
}

// A terminal's width: its window's, else what COLUMNS says, else 80.
int terminal_width() {
  if (int columns = terminal_columns(StandardStream::kOutput); columns > 0) return columns;
  if (const char* variable = std::getenv("COLUMNS")) {
    char* end = nullptr;
    const long columns = std::strtol(variable, &end, 10);
    if (end != variable && *end == '\0' && columns > 0 && columns <= 10000) {
      return static_cast<int>(columns);
    }
  }
  return 80;
}

}  // namespace

RunPlace process_place() {
  bool locale_utf8 = locale_is_utf8();
  bool narrow = terminals_draw_ambiguous_narrow();
  const bool out_terminal = is_terminal(StandardStream::kOutput);
  return RunPlace{StreamPlace{out_terminal, locale_utf8, narrow},
                  StreamPlace{is_terminal(StandardStream::kError), locale_utf8, narrow},
                  user_defaults_from_environment(), out_terminal ? terminal_width() : 0};
}

int run_arguments(const std::vector<std::string>& args, Sink& out, Sink& err,
                  const RunPlace& place) {
  try {
    return run_command_line(args, out, err, place);
  } catch (const std::bad_alloc&) {
    // Memory ran out where no file was being handled, as while the
    // options were read: nothing more can be done.
    OutOfMemory memory(out, err, kOutOfMemoryWords);
    memory.report();
    return finish_output(1, out, err);
  }
}

int run_program(int argc, char** argv, Sink& out, Sink& err) {
  std::vector<std::string> args;
  try {
    // Split, and with wildcards expanded, on every system.
    args = program_arguments(argc, argv);
  } catch (const std::bad_alloc&) {
    OutOfMemory memory(out, err, kOutOfMemoryWords);
    memory.report();
    return 1;
  }
  if (!args.empty()) args.erase(args.begin());
  open_message_catalog();
  RunPlace place;
  try {
    place = process_place();
  } catch (const std::bad_alloc&) {
    OutOfMemory memory(out, err, kOutOfMemoryWords);
    memory.report();
    return 1;
  }
  return run_arguments(args, out, err, place);
}

int run(int argc, char** argv) {
  // The run loop owns the standard streams; everything below writes to the
  // sinks it is handed.
  Sink& out = standard_output_sink();
  Sink& err = standard_error_sink();
  const int status = run_program(argc, argv, out, err);
  // Only now, with nothing more to write, may the close tell of an error
  // (the writes' own were told in run_arguments).
  const int code = close_standard_output();
  if (code == 0) return status;
  report_write_error(out, err, code);
  return status == 0 ? 1 : status;
}

}  // namespace qm
