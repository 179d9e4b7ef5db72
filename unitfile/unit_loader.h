// Loading a unit data file into a UnitRecord.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_file.h"
#include "platform/out_of_memory.h"
#include "unitfile/dos_text_reader.h"
#include "unitfile/input_text.h"
#include "unitfile/unit_record.h"

namespace qm {

// Why a file gave no record.
enum class LoadFailure {
  kNone,
  kCannotOpen,   // missing, a directory, not readable
  kCannotRead,   // opened, but a read failed before the record was whole
  kOutOfMemory,  // the record or the file's buffers could not be made
};

struct LoadResult {
  std::unique_ptr<UnitRecord> unit;  // null unless failure is kNone
  LoadFailure failure = LoadFailure::kNone;
  // The system's code (platform/system_error.h) for kCannotOpen and
  // kCannotRead, 0 otherwise.
  int system_error = 0;
};

// Loads the named file. Nothing is reported on a failure; the caller says
// which file failed and, from the result, why. Malformed content is no
// failure: a short file leaves the missing fields empty, and fields after
// the 367th are not read.
// A field that memory ran out for is told to memory (when given) and the
// load goes on. A file that the encoding takes for UTF-8 is converted to
// code page 932 first (unitfile/input_text.h); `reading`, when given,
// tells how the file was read.
LoadResult load_unit(const std::string& name, OutOfMemory* memory = nullptr,
                     InputEncoding encoding = InputEncoding::kAuto,
                     InputReading* reading = nullptr);
// The same into a record that an earlier load gave, which is then no
// longer the earlier unit's: the record is the same as a new one would be,
// and the buffers of its strings serve again, so that a run over many
// files does not make and free them for each.
LoadResult load_unit(const std::string& name, std::unique_ptr<UnitRecord> reuse,
                     OutOfMemory* memory = nullptr, InputEncoding encoding = InputEncoding::kAuto,
                     InputReading* reading = nullptr);
// The same from a file already open.
LoadResult load_unit(std::unique_ptr<ByteFile> file, OutOfMemory* memory = nullptr,
                     std::unique_ptr<UnitRecord> reuse = nullptr,
                     InputEncoding encoding = InputEncoding::kAuto,
                     InputReading* reading = nullptr);

// The same from the bytes of a file held in memory.
std::unique_ptr<UnitRecord> load_unit_from_bytes(std::string_view bytes,
                                                 OutOfMemory* memory = nullptr,
                                                 InputEncoding encoding = InputEncoding::kAuto,
                                                 InputReading* reading = nullptr);

// Fills a record from DOS text, field by field in the order of the layout
// (unitfile/unit_layout.h), and gives the melee slots their names and fixed
// values. A record that held a unit before comes out as a new one would.
// With `replaced_at` (positions in the text, in order, as
// InputReading::replaced_at; it may grow while the text is read, by
// places the reader has not yet reached), the members whose field holds
// one of them go to `replaced_members`.
void read_unit(UnitRecord& unit, DosTextReader& in, OutOfMemory* memory = nullptr,
               const std::vector<std::uint64_t>* replaced_at = nullptr,
               std::vector<std::string>* replaced_members = nullptr);

// Ends a record that load_unit gave, with every string it owns.
void release_unit(std::unique_ptr<UnitRecord> unit);

}  // namespace qm
