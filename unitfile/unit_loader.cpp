#include "unitfile/unit_loader.h"

#include <cassert>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "platform/byte_file.h"
#include "sjis/literal.h"
#include "unitfile/field_reader.h"
#include "unitfile/unit_layout.h"

namespace qm {
namespace {

// The members of the record in file order, less the dropped field.
std::vector<Destination> destinations_of(UnitRecord& unit) {
  std::vector<Destination> members;
  members.reserve(kUnitFields);
  for_each_unit_field(unit, [&](const FieldInfo&, auto& member) {
    if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(member)>,
                                  DroppedField>) {
      members.push_back(&member);
    }
  });
  return members;
}

// Reads the runs of kReadRuns one after the other, each into the next
// members.
class Runs {
 public:
  Runs(DosTextReader& in, std::span<const Destination> members)
      : in_(in), rest_(members) {}

  int read_next() {
    assert(next_ < kReadRuns.size());
    std::string_view letters = kReadRuns[next_++];
    std::size_t n = count_values(letters);
    int result = read_fields(in_, letters, rest_.first(n));
    rest_ = rest_.subspan(n);
    return result;
  }
  bool all_read() const { return next_ == kReadRuns.size() && rest_.empty(); }

 private:
  DosTextReader& in_;
  std::span<const Destination> rest_;
  std::size_t next_ = 0;
};

// A melee slot's file gives only hit[0], penetration[0], breakage and
// s_38; the rest of what the report might read is fixed.
void clear_melee_slot(WeaponSlot& slot) {
  for (int b = 1; b < kBands; ++b) {
    slot.hit[b] = 0;
    slot.penetration[b] = 0;
  }
  slot.mount.reset();
  slot.attributes.reset();
}

}  // namespace

void read_unit(UnitRecord& unit, DosTextReader& in) {
  std::vector<Destination> members = destinations_of(unit);
  Runs runs(in, members);
  runs.read_next();  // lines 1 to 10
  runs.read_next();  // lines 11 to 17
  for (int k = 0; k < kWeaponSlots; ++k) runs.read_next();
  for (int k = kWeaponSlots; k < kSlots; ++k) {
    runs.read_next();
    clear_melee_slot(unit.slots[k]);
  }
  runs.read_next();  // lines 46 to 66
  // Only a line 67 that could not be read for want of memory gives s_28
  // the armour value; a file that ends early gives 0 like any other field.
  if (runs.read_next() == -1) {
    for (int k = 0; k < kWeaponSlots; ++k) {
      unit.slots[k].s_28 = unit.slots[k].armor;
    }
  }
  assert(runs.all_read());

  static constexpr std::string_view kMeleeNames[] = {
      "右パンチ"_sj, "左パンチ"_sj, "右キック"_sj, "左キック"_sj};
  for (int k = kWeaponSlots; k < kSlots; ++k) {
    unit.slots[k].aim = 1;
    unit.slots[k].name = std::string(kMeleeNames[k - kWeaponSlots]);
  }
}

namespace {

std::unique_ptr<UnitRecord> load(DosTextReader& in) {
  auto unit = std::make_unique<UnitRecord>();
  read_unit(*unit, in);
  return unit;
}

}  // namespace

std::unique_ptr<UnitRecord> load_unit(const std::string& name) {
  try {
    std::unique_ptr<ByteFile> file = open_byte_file(name);
    if (!file) return nullptr;
    DosTextReader in(std::move(file));
    return load(in);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<UnitRecord> load_unit_from_bytes(std::string_view bytes) {
  try {
    DosTextReader in(bytes);
    return load(in);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void release_unit(std::unique_ptr<UnitRecord> unit) { unit.reset(); }

}  // namespace qm
