#include "app/run.h"

#include <new>
#include <string>

#include "app/modes.h"
#include "app/options.h"
#include "app/run_output.h"
#include "app/usage.h"
#include "platform/arguments.h"
#include "platform/console.h"
#include "platform/standard_streams.h"
#include "platform/system_error.h"
#include "sjis/out_of_memory.h"
#include "sjis/utf8_sink.h"

namespace qm {
namespace {

// Help, the version and a usage error take the place of the run: no
// banner, nothing read, standard output holds only the text asked for.
int carry_out(const CommandLine& command, Sink& out, Sink& err) {
  OutOfMemory memory(out, err, kOutOfMemoryWords);
  RunOutput io{out, err, memory};
  int status = 0;
  switch (command.request) {
    case Request::kHelp:
      out.write(help_text());
      out.flush();
      return 0;
    case Request::kVersion:
      out.write(version_line());
      out.flush();
      return 0;
    case Request::kUsageError: report_usage_error(io, command.usage_error); return 2;
    case Request::kRun: status = output_mode(command.mode).run(command, io); break;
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
    write_err(io, "qmview: write error: " + system_error_text(code) + "\n");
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

// The run proper: options first, then what they ask for.
int run_command_line(const std::vector<std::string>& args, Sink& out, Sink& err) {
  // Reading the options writes nothing, so they come before the banner,
  // which must already be in the encoding that they choose.
  CommandLine command = parse_command_line(args);
  // Lives longest, so that all is written when the console gets back its
  // code page.
  ConsoleSetup console(command.encoding == Encoding::kShiftJis ? ConsoleText::cp932
                                                               : ConsoleText::utf8);
  if (command.encoding == Encoding::kShiftJis) {
    return finish_output(carry_out(command, out, err), out, err);
  }
  Utf8Sink out_sink(out);
  Utf8Sink err_sink(err);
  if (!out_sink.available()) {
    OutOfMemory memory(out, err, kOutOfMemoryWords);
    RunOutput io{out, err, memory};
    report_usage_error(io, "cannot write UTF-8: this system has no converter for code page 932");
    return finish_output(2, out, err);
  }
  // A mode that makes UTF-8 itself has only its messages converted.
  Sink& out_target = output_mode(command.mode).writes_utf8 ? out : out_sink;
  int status = carry_out(command, out_target, err_sink);
  out_sink.finish();
  err_sink.finish();
  return finish_output(status, out_target, err_sink);
}

}  // namespace

int run_arguments(const std::vector<std::string>& args, Sink& out, Sink& err) {
  try {
    return run_command_line(args, out, err);
  } catch (const std::bad_alloc&) {
    // Memory ran out where no file was being handled, as while the
    // options were read: nothing more can be done.
    OutOfMemory memory(out, err, kOutOfMemoryWords);
    memory.report();
    return finish_output(1, out, err);
  }
}

int run(int argc, char** argv) {
  // The run loop owns the standard streams; everything below writes to the
  // sinks it is handed.
  Sink& out = standard_output_sink();
  Sink& err = standard_error_sink();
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
  int status = run_arguments(args, out, err);
  // Only now, with nothing more to write, may the close tell of an error
  // (the writes' own were told in run_arguments).
  const int code = close_standard_output();
  if (code == 0) return status;
  report_write_error(out, err, code);
  return status == 0 ? 1 : status;
}

}  // namespace qm
