#include "report/section.h"

#include <optional>
#include <string>
#include <string_view>

#include "sjis/fit.h"
#include "sjis/format.h"
#include "sjis/literal.h"
#include "sjis/strings.h"

namespace qm {
namespace {

// Each item takes its caption and then, at width 24, its name and label;
// a left-hand item fills 25 columns, so the right-hand captions line up.
// The items are gathered in one text, written once, and the label, fixed
// text and integers without a format to read, is built in a buffer that
// serves every item.
class Items {
 public:
  // write_label(LineBuilder&) puts the item's label.
  template <typename WriteLabel>
  void add(std::string_view caption, std::string_view name, bool ends_line,
           WriteLabel write_label) {
    label_.clear();
    LineBuilder label(label_);
    write_label(label);
    label.flush();
    text_ += caption;
    append_labelled(text_, label_, 24, name, ends_line);
  }
  std::string& text() { return text_; }

 private:
  std::string text_;
  std::string label_;
};

// The member's own name, or the fixed text that stands for an absent or
// empty one.
std::string_view name_or(const Text& name, std::string_view replacement) {
  return text_or_empty(name).empty() ? replacement : std::string_view(*name);
}

}  // namespace

void print_equipment_section(const UnitRecord& u, const Figures&, std::int16_t level, Sink& out,
                             OutOfMemory& memory) {
  if (level < 1) return;

  // The computer's name loses its trailing blanks, so the label follows
  // its last visible character; an absent or empty name stays empty. When
  // memory runs out for the trimmed copy (already reported), the item is
  // left out and the MD unit starts the line.
  std::optional<std::string> computer =
      trim_trailing_blanks(text_or_empty(u.computer_name), &memory);
  Items items;
  items.text().reserve(512);  // the section's three lines at once
  if (computer) {
    items.add("コンピュータ："_sj, *computer, false,
              [&](LineBuilder& l) { l.text("Level ").integer(u.computer_level, 0); });
  }
  items.add("Ｍ  Ｄ："_sj, name_or(u.md_name, "なし"_sj), true, [&](LineBuilder& l) {
    l.text("at ").integer(u.md_attack, 0).text("/df ").integer(u.md_defense, 0);
  });

  items.add("反応増幅装置："_sj, name_or(u.amplifier_name, "無"_sj), false, [&](LineBuilder& l) {
    l.put('+');
    l.integer(u.amplifier_bonus, 0).put('%');
  });
  items.add("推進機："_sj, name_or(u.thruster_name, "無"_sj), true, [&](LineBuilder& l) {
    l.put('+');
    l.integer(u.thruster_bonus, 0);
  });

  items.add("センサー    ："_sj, name_or(u.sensor_name, "カメラアイ"_sj), false,
            [&](LineBuilder& l) {
              l.text("at ").integer(u.sensor_attack, 0).text("/df ").integer(u.sensor_defense, 0);
            });
  items.add("脱出機："_sj, name_or(u.escape_pod_name, "命しらず"_sj), true, [&](LineBuilder& l) {
    l.put('+');
    l.integer(u.escape_pod_bonus, 0).put('%');
  });

  items.text() += '\n';
  out.write(items.text());
}

}  // namespace qm
