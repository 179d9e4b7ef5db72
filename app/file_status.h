// What a run that shows files (the report, --summary) writes on standard
// error around them: the banner first, then for each file its status line
// (表示データ or 読み込みエラー) and, at a terminal, the hints that go
// with it. --quiet leaves out the banner and the lines of files that
// loaded.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "app/hints.h"
#include "app/options.h"
#include "app/run_output.h"
#include "unitfile/unit_loader.h"

namespace qm {

// The banner, and the hints of the command line (app/hints.h).
void write_banner(const CommandLine& command, RunOutput& io);

class FileStatus {
 public:
  FileStatus(const CommandLine& command, RunOutput& io) : command_(command), io_(io) {}

  // Loads the named file into reuse (the record of the file before, whose
  // strings' buffers then serve again; null for a new one) and tells how
  // it went. With left_out, a unit that fails --where sets it and gets no
  // status line. --summary leaves out the lines of files that loaded.
  LoadResult load(const std::string& name, std::unique_ptr<UnitRecord> reuse,
                  bool* left_out = nullptr);

 private:
  LoadResult load_for_hints(const std::string& name, std::unique_ptr<UnitRecord> reuse,
                            std::string& bytes, InputReading& reading);
  void hint_loaded_bytes(std::string_view bytes, LoadedFile& seen);
  void write_status(bool loaded, const std::string& name);

  const CommandLine& command_;
  RunOutput& io_;
  std::size_t files_ = 0;  // handled so far
};

}  // namespace qm
