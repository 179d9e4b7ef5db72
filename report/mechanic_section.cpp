#include "report/section.h"

#include <cstdlib>
#include <string>

#include "sjis/fit.h"
#include "sjis/format.h"
#include "sjis/literal.h"
#include "sjis/strings.h"

namespace qm {

void print_mechanic_section(const UnitRecord& u, const Figures& figures, std::int16_t level,
                            Sink& out, OutOfMemory&) {
  if (level < 1) return;
  out.write("メカニック　："_sj);
  const std::int16_t mctl = figures.mctl;

  // +2修正, 0修正, -1修正: a sign only when there is one.
  const char* sign = mctl > 0 ? "+" : mctl < 0 ? "-" : "";
  std::string modifier = format("%s%d修正"_sj.c_str(), sign, std::abs(mctl));
  std::string label =
      format("Level %ld(%s)", static_cast<long>(u.mechanic_level), modifier.c_str());
  std::string item;
  append_labelled(item, label, 60, text_or_empty(u.mechanic_name), true);
  out.write(item);

  std::string funds;
  append_int(funds, figures.funds, 0);
  std::string full_width = to_full_width(funds);
  out.write(format("ＱＭ開発資金：%sＣｒ\n\n"_sj.c_str(), full_width.c_str()));
}

}  // namespace qm
