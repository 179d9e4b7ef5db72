#include "report/unit_json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/utf8_scan.h"
#include "sjis/cp932_text.h"
#include "sjis/format.h"
#include "sjis/messages.h"
#include "unitfile/input_text.h"
#include "unitfile/slot_members.h"
#include "unitfile/unit_layout.h"
#include "unitfile/unit_loader.h"

namespace qm {
namespace {

using Json = nlohmann::json;

// Thrown by the checks below and caught at the top, in this file only.
struct Rejected {
  JsonUnitError error;
};

[[noreturn]] void reject(std::string member, std::string message) {
  throw Rejected{JsonUnitError{std::move(member), std::move(message)}};
}

// A member name or a text as it may be shown: bytes beyond printable
// ASCII (an unknown name may hold anything) as \xNN, and no more than
// `limit` of them, so that a message stays short whatever the line holds.
// An empty one is shown as "", lest it read as no name at all.
std::string shown(std::string_view name, std::size_t limit = kJsonQuoteBytes) {
  if (name.empty()) return "\"\"";
  std::string out;
  const bool cut = name.size() > limit;
  for (char c : name.substr(0, limit)) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7F || c == '\\') {
      append_format(out, "\\x%02X", b);
    } else {
      out += c;
    }
  }
  if (cut) out += "...";
  return out;
}

std::string joined(const std::string& object, std::string_view member) {
  return object.empty() ? shown(member) : object + "." + shown(member);
}

// Where the parser stands, for the message of a syntax error, and the
// first member that an object gives twice (the parser would keep the
// last without a word).
class PathTracker {
 public:
  bool on_event(Json::parse_event_t event, const Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        element_starts();
        frames_.push_back(Frame{event == Json::parse_event_t::array_start, {}, -1, {}});
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        if (!frames_.empty()) frames_.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!frames_.empty() && parsed.is_string()) {
          Frame& top = frames_.back();
          top.key = parsed.get<std::string>();
          if (!top.keys.insert(top.key).second && twice_.empty()) twice_ = path();
        }
        break;
      case Json::parse_event_t::value: element_starts(); break;
    }
    return true;
  }

  std::string path() const {
    std::string p;
    for (const Frame& f : frames_) {
      if (f.array && f.index >= 0) {
        append_format(p, "[%ld]", f.index);
      } else if (!f.array && !f.key.empty()) {
        p = joined(p, f.key);
      }
    }
    return p;
  }
  const std::string& given_twice() const { return twice_; }

 private:
  struct Frame {
    bool array;
    std::string key;
    long index;
    std::set<std::string> keys;
  };
  void element_starts() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }

  std::vector<Frame> frames_;
  std::string twice_;
};

// The parser's own words, less its prefix and the bytes it last read
// (which may be anything).
std::string syntax_message(const nlohmann::json::exception& e) {
  std::string what = e.what();
  std::size_t start = what.find("] ");
  what = start == std::string::npos ? what : what.substr(start + 2);
  std::size_t last = what.find("; last read");
  if (last != std::string::npos) what.erase(last);
  return format(tr("not valid JSON: %s").c_str(), shown(what, 200).c_str());
}

// Where the line first opens more than kJsonDepthLimit objects and arrays
// at once, brackets in strings left aside; npos when it never does. The
// parser is given no deeper line: what it keeps for each level, and the
// path a message names, would grow with the depth.
std::size_t too_deep_at(std::string_view line) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kJsonDepthLimit) return i;
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

class Reader {
 public:
  JsonUnit read(const Json& line);

 private:
  Text text(const Json& value, const std::string& member);
  std::int64_t number(const Json& value, const std::string& member, int bits);
  void record_members(const Json& line);
  void slots(const Json& line);
  void slot(const Json& object, int k);
  void melee_defaults();

  JsonUnit result_;
  // The line counts characters that became marks on the way to JSON (a
  // file read as UTF-8 that held some): each mark its texts hold may stand
  // for one of them, which no unit file can hold.
  bool marks_may_be_replacements_ = false;
};

// The kind of a value, in the user's language.
std::string type_of(const Json& value) {
  if (value.is_number_float()) return tr("a number with a fraction or an exponent");
  if (value.is_number()) return tr("a number");
  if (value.is_string()) return tr("a string");
  if (value.is_null()) return tr("null");
  if (value.is_boolean()) return tr("true or false");
  if (value.is_array()) return tr("an array");
  return tr("an object");
}

// "must be a string, not an array": words with one "%s" for the kind.
std::string not_of(std::string_view words, const Json& value) {
  return format(tr(words).c_str(), type_of(value).c_str());
}

Text Reader::text(const Json& value, const std::string& member) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) reject(member, not_of(N_("must be a string or null, not %s"), value));
  const std::string& utf8 = value.get_ref<const std::string&>();
  std::optional<Cp932Text> converted = utf8_to_cp932(utf8, kReplacementMark);
  if (!converted) reject("", tr("this system has no converter for code page 932"));
  result_.replaced += converted->replaced;
  if (converted->replaced > 0 ||
      (marks_may_be_replacements_ && utf8.find(kReplacementMarkUtf8) != std::string::npos)) {
    result_.replaced_members.push_back(member);
  }
  return converted->text;
}

std::int64_t Reader::number(const Json& value, const std::string& member, int bits) {
  const std::int64_t low = bits == 16 ? INT16_MIN : INT32_MIN;
  const std::int64_t high = bits == 16 ? INT16_MAX : INT32_MAX;
  // "123456 is out of the range ...", the number as the subject.
  auto out_of_range = [&](const std::string& subject) {
    reject(member, format(tr("%s is out of the range of a %d-bit member, %lld to %lld").c_str(),
                          subject.c_str(), bits, static_cast<long long>(low),
                          static_cast<long long>(high)));
  };
  if (value.is_number_unsigned()) {
    std::uint64_t v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(high)) {
      out_of_range(format("%llu", static_cast<unsigned long long>(v)));
    }
    return static_cast<std::int64_t>(v);
  }
  if (value.is_number_integer()) {
    std::int64_t v = value.get<std::int64_t>();
    if (v < low || v > high) out_of_range(format("%lld", static_cast<long long>(v)));
    return v;
  }
  if (value.is_number_float()) {
    // A whole number too long for 64 bits is kept as a float.
    double v = value.get<double>();
    if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) >= 0x1p63) {
      out_of_range(tr("a number of more than 64 bits"));
    }
    reject(member, tr("must be a whole number, written without a fraction or an exponent"));
  }
  reject(member, not_of(N_("must be a number, not %s"), value));
}

// The record's own members, in file order.
void Reader::record_members(const Json& line) {
  for_each_unit_field(result_.unit, [&](const FieldInfo& info, auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    if constexpr (!std::is_same_v<T, DroppedField>) {
      if (info.slot >= 0) return;
      const std::string name(info.member);
      auto it = line.find(name);
      if (it == line.end()) reject(name, tr("missing"));
      if constexpr (std::is_same_v<T, Text>) {
        member = text(*it, name);
      } else {
        member = static_cast<T>(number(*it, name, std::is_same_v<T, std::int32_t> ? 32 : 16));
      }
    }
  });
}

void Reader::slot(const Json& object, int k) {
  const std::string at = format("slots[%d]", k);
  if (!object.is_object()) reject(at, not_of(N_("must be an object, not %s"), object));
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    bool known = std::any_of(std::begin(kSlotMembers), std::end(kSlotMembers),
                             [&](const SlotMember& m) { return m.name == key; });
    if (!known) reject(joined(at, key), tr("unknown member"));
  }
  WeaponSlot& s = result_.unit.slots[k];
  for (const SlotMember& m : kSlotMembers) {
    const std::string name = joined(at, m.name);
    auto it = object.find(std::string(m.name));
    if (it == object.end()) reject(name, tr("missing"));
    switch (m.kind) {
      case SlotMember::Kind::kText: s.*m.text = text(*it, name); break;
      case SlotMember::Kind::kNumber:
        s.*m.number = static_cast<std::int16_t>(number(*it, name, 16));
        break;
      case SlotMember::Kind::kBands: {
        if (!it->is_array() || it->size() != kBands) {
          reject(name, format(tr("must be an array of %d numbers").c_str(), kBands));
        }
        for (int b = 0; b < kBands; ++b) {
          (s.*m.bands)[b] =
              static_cast<std::int16_t>(number((*it)[b], format("%s[%d]", name.c_str(), b), 16));
        }
        break;
      }
    }
  }
}

void Reader::slots(const Json& line) {
  auto it = line.find("slots");
  if (it == line.end()) reject("slots", tr("missing"));
  if (!it->is_array() || it->size() != kSlots) {
    reject("slots", format(tr("must be an array of the %d slots").c_str(), kSlots));
  }
  for (int k = 0; k < kSlots; ++k) slot((*it)[k], k);
}

// A melee slot's line holds hit[0], penetration[0] and breakage, and its
// s_38 stands further down; loading gives the rest fixed values, so a
// change to them could not be written.
void Reader::melee_defaults() {
  static const UnitRecord loaded = [] {
    std::unique_ptr<UnitRecord> empty = load_unit_from_bytes("", nullptr, InputEncoding::kShiftJis);
    return empty ? *empty : UnitRecord();
  }();
  for (int k = kWeaponSlots; k < kSlots; ++k) {
    const WeaponSlot& s = result_.unit.slots[k];
    const WeaponSlot& fixed = loaded.slots[k];
    for (const SlotMember& m : kSlotMembers) {
      std::string differs;
      switch (m.kind) {
        case SlotMember::Kind::kText:
          if (m.text != &WeaponSlot::s_38 && s.*m.text != fixed.*m.text) differs = shown(m.name);
          break;
        case SlotMember::Kind::kNumber:
          if (m.number != &WeaponSlot::breakage && s.*m.number != fixed.*m.number) {
            differs = shown(m.name);
          }
          break;
        case SlotMember::Kind::kBands:
          for (int b = 1; b < kBands && differs.empty(); ++b) {
            if ((s.*m.bands)[b] != (fixed.*m.bands)[b])
              differs = format("%s[%d]", m.name.data(), b);
          }
          break;
      }
      if (!differs.empty()) {
        reject(format("slots[%d].", k) + differs,
               tr("a melee slot keeps only hit[0], penetration[0], breakage and s_38 in the unit "
                  "file; this member must stay as --json gives it"));
      }
    }
  }
}

JsonUnit Reader::read(const Json& line) {
  if (!line.is_object()) reject("", not_of(N_("the line is %s, not a unit's object"), line));
  if (auto error = line.find("error"); error != line.end()) {
    std::string why = error->is_string() ? shown(error->get<std::string>()) : std::string("?");
    reject("",
           format(tr("this line stands for a file that did not load (%s), not for a unit").c_str(),
                  why.c_str()));
  }
  std::set<std::string, std::less<>> known = {"file", "replaced_characters", "slots", "derived"};
  for (const FieldInfo& f : unit_fields()) {
    if (f.slot < 0 && f.letter != '*') known.emplace(f.member);
  }
  for (const auto& [key, value] : line.items()) {
    if (!known.contains(key)) reject(shown(key), tr("unknown member"));
  }
  if (auto file = line.find("file"); file != line.end() && !file->is_string()) {
    reject("file", not_of(N_("must be a string, not %s"), *file));
  }
  if (auto derived = line.find("derived"); derived != line.end() && !derived->is_object()) {
    reject("derived", not_of(N_("must be an object, not %s"), *derived));
  }
  if (auto count = line.find("replaced_characters"); count != line.end()) {
    if (!count->is_number_integer()) {
      reject("replaced_characters", not_of(N_("must be a whole number, not %s"), *count));
    }
    marks_may_be_replacements_ = count->is_number_unsigned() && count->get<std::uint64_t>() > 0;
  }
  record_members(line);
  slots(line);
  melee_defaults();
  return std::move(result_);
}

// Parses the text, keeping track of where the parser stands.
Json parse(std::string_view text, PathTracker& tracker) {
  return Json::parse(text.begin(), text.end(), [&](int, Json::parse_event_t event, Json& value) {
    return tracker.on_event(event, value);
  });
}

// The path at which a parse of the line's first `size` bytes stops.
std::string path_before(std::string_view line, std::size_t size) {
  PathTracker tracker;
  try {
    parse(line.substr(0, size), tracker);
  } catch (const nlohmann::json::exception&) {
  }
  return tracker.path();
}

}  // namespace

std::variant<JsonUnit, JsonUnitError> unit_from_json(std::string_view line) {
  if (const std::size_t deep = too_deep_at(line); deep != std::string_view::npos) {
    return JsonUnitError{path_before(line, deep),
                         format(tr("nests objects and arrays more than %d deep, from byte %zu of "
                                   "the line; a unit's line nests 4")
                                    .c_str(),
                                kJsonDepthLimit, deep + 1)};
  }
  const std::size_t valid = utf8_valid_prefix(line);
  if (valid < line.size()) {
    // The member is where a parse of the bytes before them stops.
    return JsonUnitError{
        path_before(line, valid),
        format(tr("bytes that are no UTF-8, from byte %zu of the line").c_str(), valid + 1)};
  }
  PathTracker tracker;
  Json parsed;
  try {
    parsed = parse(line, tracker);
  } catch (const nlohmann::json::parse_error& e) {
    return JsonUnitError{tracker.path(), syntax_message(e)};
  } catch (const nlohmann::json::out_of_range&) {
    // The parser's own failure for a number no double holds (1E400).
    return JsonUnitError{tracker.path(), tr("a number out of the range of every member")};
  }
  if (!tracker.given_twice().empty()) {
    return JsonUnitError{tracker.given_twice(), tr("given twice")};
  }
  try {
    return Reader().read(parsed);
  } catch (const Rejected& r) {
    return r.error;
  }
}

}  // namespace qm
