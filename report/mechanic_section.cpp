/*
 * Prints the mechanic's line and the funds line, both from figures already computed; only the name
 * and the level come from the record itself.
 */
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
  // A level below 1 leaves out the funds as well.
  if (level < 1) return;
  out.write("メカニック　："_sj);
  const std::int16_t mctl = figures.mctl;

  // Level 850(+2修正), 0修正, -1修正: a sign only when there is one.
  std::string label;
  LineBuilder line(label);
  line.text("Level ").integer(u.mechanic_level, 0).put('(');
  if (mctl > 0) line.put('+');
  if (mctl < 0) line.put('-');
  line.integer(std::abs(mctl), 0).text("修正)"_sj);
  line.flush();
  std::string item;
  // The 60 bytes cover the name and the bracketed label: a label of 17 bytes and its two brackets
  // leave 41 for the name.
  append_labelled(item, label, 60, text_or_empty(u.mechanic_name), true);
  out.write(item);

  std::string funds;
  append_int(funds, figures.funds, 0);
  const std::string full_width = to_full_width(funds);
  std::string text;
  LineBuilder funds_line(text);
  funds_line.text("ＱＭ開発資金："_sj).text(full_width).text("Ｃｒ\n\n"_sj);
  funds_line.flush();
  out.write(text);
}

}  // namespace qm
