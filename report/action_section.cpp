#include "report/section.h"

#include <string>

#include "sjis/format.h"
#include "sjis/literal.h"

namespace qm {
namespace {

// The terms that the hit and evasion lines share in their order.
void append_terms(LineBuilder& line, int pilot, const ActionTotals& t, int md, int mover,
                  int sensor) {
  line.text(" [ PILOT:").integer(pilot, -3);
  line.text("DEX:").integer(t.dex, -3);
  line.text("COM:").integer(t.com, -3);
  line.text("MD:").integer(md, -3);
  line.text("MOVER:").integer(mover, -3);
  line.text("SEN:").integer(sensor, -3);
}

}  // namespace

void print_action_section(const UnitRecord& u, const Figures& figures, std::int16_t level,
                          Sink& out, OutOfMemory&) {
  if (level < 1) return;
  const ActionTotals& t = figures.action;
  std::string text;
  text.reserve(512);  // the section's lines at once, instead of growing line by line
  // Fixed text and integers, without a format to read.
  LineBuilder line(text);
  if (level >= 2) {
    // The seven blanks at the end of the hit line stand for the evasion
    // line's FRM term, so both brackets close in one column.
    line.text("総合命中修正："_sj).integer(t.hit, 4);
    append_terms(line, u.pilot_hit, t, u.md_attack, u.mover_hit, u.sensor_attack);
    line.text(
            "       ]\n"
            "総合回避修正："_sj)
        .integer(t.evasion, 4);
    append_terms(line, u.pilot_evade, t, u.md_defense, u.mover_evade, u.sensor_defense);
    line.text("FRM:").integer(u.frame_evade, -3);
    line.text(
            "]\n"
            "総合脱出修正："_sj)
        .integer(t.escape, 4);
    line.text(" [ PILOT:").integer(u.pilot_escape, -3);
    line.text("ESC:").integer(u.escape_pod_bonus, -3);
    line.text(" ]\n");
  } else {
    line.text("行動修正　　："_sj).integer(t.hit, 3);
    line.text("ＡＴ"_sj).integer(t.evasion, 3);
    line.text("ＤＦ"_sj).integer(t.escape, 3);
    line.text("ＥＳＣ\n"_sj);
  }
  line.text("基本行動計画：防御移動["_sj).integer(u.plan_defensive_move, 2);
  line.text("%] 攻撃移動["_sj).integer(u.plan_offensive_move, 2);
  line.text("%] 静止攻撃["_sj).integer(u.plan_static_attack, 2);
  line.text("%]\n\n");
  line.flush();
  out.write(text);
}

}  // namespace qm
