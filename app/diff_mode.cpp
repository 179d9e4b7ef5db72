// --diff A B: what differs between two units, as diff(1) tells it: one
// line a member that differs, with the report's label, the member's name
// and where it stands in the file, and both values; then the figures of
// the report that change with them. With --json the same as one JSON
// object. No banner and no status lines. The exit status is 0 when the
// units are equal, 1 when they differ, 2 when either cannot be loaded or
// memory runs out.
#include <string>

#include "app/modes.h"
#include "platform/system_error.h"
#include "report/json_writer.h"
#include "report/unit_diff.h"
#include "sjis/escaped_name.h"
#include "sjis/format.h"
#include "sjis/messages.h"
#include "unitfile/unit_loader.h"

namespace qm {
namespace {

constexpr int kTrouble = 2;

// The unit of a file, or nothing with the reason told.
LoadResult load_for_diff(const std::string& name, const CommandLine& command, RunOutput& io) {
  LoadResult loaded = load_unit(name, &io.memory, command.input_encoding);
  if (loaded.unit) return loaded;
  if (loaded.failure == LoadFailure::kOutOfMemory) {
    io.memory.report();
    return loaded;
  }
  // As --check tells it: the system's words only for a read that failed.
  std::string why = loaded.failure == LoadFailure::kCannotRead
                        ? system_error_text(loaded.system_error)
                        : tr("missing, a directory, or not readable");
  write_err(io, "qmview: " +
                    format(tr("'%s' cannot be loaded (%s)").c_str(), escaped_name(name).c_str(),
                           why.c_str()) +
                    "\n");
  return loaded;
}

int compare(const CommandLine& command, RunOutput& io) {
  const std::string& name_a = command.file_names[0];
  const std::string& name_b = command.file_names[1];
  const int reports_before = io.memory.reports();
  LoadResult a = load_for_diff(name_a, command, io);
  if (!a.unit) return kTrouble;
  LoadResult b = load_for_diff(name_b, command, io);
  if (!b.unit) return kTrouble;
  const UnitDifferences differences = unit_differences(*a.unit, *b.unit);
  // A field left unread for want of memory would show as a difference
  // the files do not have.
  if (io.memory.reports() != reports_before) return kTrouble;
  if (command.diff_json) {
    JsonWriter json;
    io.out.write(differences_json(json, name_a, name_b, differences));
  } else {
    io.out.write(differences_text(differences));
  }
  return differences.empty() ? 0 : 1;
}

}  // namespace

bool diff_writes_json(const CommandLine& command) { return command.diff_json; }

int run_diff(const CommandLine& command, RunOutput& io) {
  int status = kTrouble;
  try {
    status = compare(command, io);
  } catch (const std::bad_alloc&) {
    io.memory.report();
  }
  io.out.flush();
  return status;
}

}  // namespace qm
