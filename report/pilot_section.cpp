#include "report/section.h"

#include <limits>
#include <string>

#include "report/printf_text.h"
#include "sjis/format.h"
#include "sjis/literal.h"
#include "sjis/strings.h"

namespace qm {
namespace {

// numerator / denominator x 100 in double, dividing first. A denominator
// of 0 (wins but no battles in a hand-edited file) gives what the IEEE
// division gives, an infinity, which "%5.1f" prints as "  inf"; it is
// written out so that no division by zero is performed.
double percent(std::int16_t numerator, std::int16_t denominator) {
  if (denominator == 0) {
    double inf = std::numeric_limits<double>::infinity();
    if (numerator > 0) return inf;
    if (numerator < 0) return -inf;
    return std::numeric_limits<double>::quiet_NaN();
  }
  return static_cast<double>(numerator) / static_cast<double>(denominator) * 100.0;
}

}  // namespace

void print_pilot_section(const UnitRecord& u, const Figures&, std::int16_t level, Sink& out,
                         OutOfMemory&) {
  if (level < 1) return;
  std::string text = "ドーラー　　："_sj.str();
  if (text_or_empty(u.pilot_name).empty()) {
    // No pilot: one line, and the next section follows at once.
    text += "不在\n"_sj;
    out.write(text);
    return;
  }
  std::string age;
  append_int(age, u.pilot_age, 0);
  age = to_full_width(age);
  // The names as "%s" takes them: up to a NUL that a string might hold.
  LineBuilder line(text);
  line.text(printf_text(u.pilot_name)).text("／"_sj).text(age).text("歳、"_sj);
  line.text(printf_text(u.pilot_gender)).text("\n戦績　　　　："_sj).integer(u.battles, 5);
  line.text("戦"_sj).integer(u.wins, 5).text("勝"_sj).integer(u.kills, 5).text("体破壊\n"_sj);
  line.flush();
  if (u.wins != 0 && level >= 2) {
    // With no battles the win rate is the IEEE result, printed "  inf".
    append_format(text, "勝率／破壊率：%5.1f％%5.1f％\n"_sj.c_str(), percent(u.wins, u.battles),
                  percent(u.kills, u.wins));
  }
  text += '\n';
  out.write(text);
}

}  // namespace qm
