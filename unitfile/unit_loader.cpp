#include "unitfile/unit_loader.h"

#include <array>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/byte_file.h"
#include "sjis/literal.h"
#include "unitfile/field_reader.h"
#include "unitfile/field_scanner.h"
#include "unitfile/unit_layout.h"

namespace qm {
namespace {

// The loader reads the file in runs of lines, each beginning at one of these
// lines: a field that cannot be read for want of memory ends its run, whose
// later members keep their values, and the load goes on with the next run.
constexpr std::array<int, 14> kRunStarts = {1, 11, 18, 22, 26, 30, 34, 38, 42, 43, 44, 45, 46, 67};

// The run of each line, 1 to 67.
constexpr std::array<std::int8_t, kUnitLines + 1> kRunOfLine = [] {
  std::array<std::int8_t, kUnitLines + 1> runs{};
  int run = 0;
  for (int line = 1; line <= kUnitLines; ++line) {
    if (run + 1 < static_cast<int>(kRunStarts.size()) && kRunStarts[run + 1] == line) ++run;
    runs[line] = static_cast<std::int8_t>(run);
  }
  return runs;
}();
static_assert(kRunStarts[0] == 1 && kRunStarts.back() == kUnitLines);

// A melee slot's file gives only hit[0], penetration[0], breakage and
// s_38; the rest of what the report might read is fixed.
void give_melee_defaults(WeaponSlot& slot, std::string_view name) {
  for (int b = 1; b < kBands; ++b) {
    slot.hit[b] = 0;
    slot.penetration[b] = 0;
  }
  slot.mount.reset();
  slot.attributes.reset();
  slot.aim = 1;
  // Into the string a record loaded before holds, when it is one.
  if (slot.name) {
    slot.name->assign(name);
  } else {
    slot.name.emplace(name);
  }
}

// A field's member as the loop over the fields reads it: where it is and
// what it holds, and the run of lines the field belongs to.
struct FieldTarget {
  enum Kind : std::uint8_t { kLong, kShort, kText, kDropped };
  void* member;  // null for the dropped field
  Kind kind;
  std::int8_t run;
};

// Left unset until find_targets fills it: a load makes one. After the
// fields' targets, one of no member ends every row of 16-bit numbers.
using FieldTargets = std::array<FieldTarget, kUnitFields + 1>;

// The members of a record in file order: the layout's walk, made once a
// load, so that the loop over the fields is one small loop rather than a
// call for each of them.
void find_targets(UnitRecord& unit, FieldTargets& targets) {
  std::size_t i = 0;
  for_each_unit_field(unit, [&](const FieldInfo& field, auto& member) {
    using Member = std::remove_cvref_t<decltype(member)>;
    const std::int8_t run = kRunOfLine[field.line];
    if constexpr (std::is_same_v<Member, std::int32_t>) {
      targets[i++] = {&member, FieldTarget::kLong, run};
    } else if constexpr (std::is_same_v<Member, std::int16_t>) {
      targets[i++] = {&member, FieldTarget::kShort, run};
    } else if constexpr (std::is_same_v<Member, Text>) {
      targets[i++] = {&member, FieldTarget::kText, run};
    } else {
      targets[i++] = {nullptr, FieldTarget::kDropped, run};
    }
  });
  targets[kUnitFields] = {nullptr, FieldTarget::kDropped, kRunOfLine[kUnitLines]};
}

// Reads the field into its member; false when memory ran out.
bool read_target(FieldReader& fields, const FieldTarget& target) {
  switch (target.kind) {
    case FieldTarget::kLong: return fields.read(*static_cast<std::int32_t*>(target.member));
    case FieldTarget::kShort: return fields.read(*static_cast<std::int16_t*>(target.member));
    case FieldTarget::kText: return fields.read(*static_cast<Text*>(target.member));
    case FieldTarget::kDropped: return fields.skip();
  }
  return true;
}

// Gives the member what a new record holds.
void clear_target(const FieldTarget& target) {
  switch (target.kind) {
    case FieldTarget::kLong: *static_cast<std::int32_t*>(target.member) = 0; break;
    case FieldTarget::kShort: *static_cast<std::int16_t*>(target.member) = 0; break;
    case FieldTarget::kText: static_cast<Text*>(target.member)->reset(); break;
    case FieldTarget::kDropped: break;
  }
}

// Which members held a replacement mark. The marks are found as the text
// is converted, before the reader is given any byte they stand among, so
// every mark not yet placed stands at or after the start of the field just
// read, and those before its end are its own. A file without marks pays
// for a look at their count after each field, and for no position.
class MarkPlaces {
 public:
  MarkPlaces(const std::vector<std::uint64_t>* at, std::vector<std::string>* members)
      : at_(at != nullptr ? at : &kNone), members_(members) {}

  // Whether a mark is left to place.
  bool left() const { return next_ < at_->size(); }

  // The field of index `field` just ended, at `in`'s position: its bytes,
  // its delimiter with them, end where the next begins.
  void field_read(std::size_t field, const DosTextReader& in) {
    if (left()) [[unlikely]] {
      place(field, in.position());
    }
  }

 private:
  static inline const std::vector<std::uint64_t> kNone;

  [[gnu::noinline]] void place(std::size_t field, std::uint64_t end) {
    if ((*at_)[next_] >= end) return;
    while (next_ < at_->size() && (*at_)[next_] < end) ++next_;
    if (members_ != nullptr) members_->push_back(member_name(unit_fields()[field]));
  }

  const std::vector<std::uint64_t>* at_;  // may grow while the text is read
  std::vector<std::string>* members_;
  std::size_t next_ = 0;  // of at_, the first mark not yet placed
};

}  // namespace

void read_unit(UnitRecord& unit, DosTextReader& in, OutOfMemory* memory,
               const std::vector<std::uint64_t>* replaced_at,
               std::vector<std::string>* replaced_members) {
  FieldTargets targets;
  find_targets(unit, targets);
  FieldReader fields(in, memory);
  int failed_run = -1;  // the run that memory ran out in
  MarkPlaces marks(replaced_at, replaced_members);
  for (std::size_t i = 0; i < kUnitFields;) {
    const FieldTarget& target = targets[i];
    // A row of 16-bit numbers in the reader's stretch, read at once: none
    // of them can fail. A block that the reader is yet to read may bring
    // marks, so it is read before they are looked for; while a mark is
    // left to place, each field is read on its own below.
    if (target.kind == FieldTarget::kShort && target.run != failed_run &&
        !in.plain_bytes().empty() && !marks.left()) {
      std::size_t next = i;
      scan_plain_numbers(in, [&](std::int32_t number) {
        *static_cast<std::int16_t*>(targets[next].member) = static_cast<std::int16_t>(number);
        return targets[++next].kind == FieldTarget::kShort;
      });
      if (next > i) {
        i = next;
        continue;
      }
    }
    if (target.run != failed_run && !read_target(fields, target)) failed_run = target.run;
    // The members of a run that failed keep the values of a new record,
    // also in a record that held a unit before.
    if (target.run == failed_run) clear_target(target);
    marks.field_read(i, in);
    ++i;
  }
  // Only a line 67 that could not be read for want of memory gives s_28
  // the armour value; a file that ends early gives 0 like any other field.
  if (failed_run == kRunOfLine[kUnitLines]) {
    for (int k = 0; k < kWeaponSlots; ++k) {
      unit.slots[k].s_28 = unit.slots[k].armor;
    }
  }
  static constexpr std::string_view kMeleeNames[] = {"右パンチ"_sj, "左パンチ"_sj, "右キック"_sj,
                                                     "左キック"_sj};
  for (int k = kWeaponSlots; k < kSlots; ++k) {
    give_melee_defaults(unit.slots[k], kMeleeNames[k - kWeaponSlots]);
  }
}

namespace {

std::unique_ptr<UnitRecord> load(DosTextReader& in, OutOfMemory* memory,
                                 std::unique_ptr<UnitRecord> reuse,
                                 const std::vector<std::uint64_t>& replaced_at,
                                 std::vector<std::string>& replaced_members) {
  std::unique_ptr<UnitRecord> unit = reuse ? std::move(reuse) : std::make_unique<UnitRecord>();
  read_unit(*unit, in, memory, &replaced_at, &replaced_members);
  return unit;
}

}  // namespace

LoadResult load_unit(const std::string& name, OutOfMemory* memory, InputEncoding encoding,
                     InputReading* reading) {
  return load_unit(name, nullptr, memory, encoding, reading);
}

LoadResult load_unit(const std::string& name, std::unique_ptr<UnitRecord> reuse,
                     OutOfMemory* memory, InputEncoding encoding, InputReading* reading) {
  try {
    OpenedFile opened = open_byte_file(name);
    if (!opened.file) return {nullptr, LoadFailure::kCannotOpen, opened.error};
    return load_unit(std::move(opened.file), memory, std::move(reuse), encoding, reading);
  } catch (const std::bad_alloc&) {
    return {nullptr, LoadFailure::kOutOfMemory, 0};
  }
}

LoadResult load_unit(std::unique_ptr<ByteFile> file, OutOfMemory* memory,
                     std::unique_ptr<UnitRecord> reuse, InputEncoding encoding,
                     InputReading* reading) {
  try {
    auto text = std::make_unique<UnitTextFile>(std::move(file), encoding);
    const UnitTextFile& seen = *text;
    DosTextReader in(std::move(text));
    std::vector<std::string> replaced_members;
    std::unique_ptr<UnitRecord> unit =
        load(in, memory, std::move(reuse), seen.reading().replaced_at, replaced_members);
    // Fields filled up to a failed read would pass for the file's own.
    if (in.read_error() != 0) return {nullptr, LoadFailure::kCannotRead, in.read_error()};
    if (seen.out_of_memory()) return {nullptr, LoadFailure::kOutOfMemory, 0};
    if (reading != nullptr) {
      *reading = seen.reading();
      reading->replaced_members = std::move(replaced_members);
    }
    return {std::move(unit), LoadFailure::kNone, 0};
  } catch (const std::bad_alloc&) {
    return {nullptr, LoadFailure::kOutOfMemory, 0};
  }
}

std::unique_ptr<UnitRecord> load_unit_from_bytes(std::string_view bytes, OutOfMemory* memory,
                                                 InputEncoding encoding, InputReading* reading) {
  try {
    std::string converted;
    InputReading seen;
    DosTextReader in(unit_text(bytes, encoding, converted, seen));
    std::unique_ptr<UnitRecord> unit =
        load(in, memory, nullptr, seen.replaced_at, seen.replaced_members);
    if (reading != nullptr) *reading = seen;
    return unit;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void release_unit(std::unique_ptr<UnitRecord> unit) { unit.reset(); }

}  // namespace qm
