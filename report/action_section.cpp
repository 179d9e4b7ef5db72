#include "report/action_section.h"

#include <string>

#include "sjis/format.h"
#include "sjis/literal.h"

namespace qm {

void print_action_section(const UnitRecord& u, const Figures& figures, std::int16_t level,
                          Sink& out, OutOfMemory&) {
  if (level < 1) return;
  const ActionTotals& t = figures.action;
  std::string text;
  text.reserve(512);  // the section's lines at once, instead of growing line by line
  if (level >= 2) {
    // The seven blanks at the end of the hit line stand for the evasion
    // line's FRM term, so both brackets close in one column.
    append_format(text,
                  "総合命中修正：%4d [ PILOT:%-3dDEX:%-3dCOM:%-3dMD:%-3dMOVER:%-3dSEN:%-3d"
                  "       ]\n"_sj.c_str(),
                  t.hit, u.pilot_hit, t.dex, t.com, u.md_attack, u.mover_hit, u.sensor_attack);
    append_format(text,
                  "総合回避修正：%4d [ PILOT:%-3dDEX:%-3dCOM:%-3dMD:%-3dMOVER:%-3dSEN:%-3d"
                  "FRM:%-3d]\n"_sj.c_str(),
                  t.evasion, u.pilot_evade, t.dex, t.com, u.md_defense, u.mover_evade,
                  u.sensor_defense, u.frame_evade);
    append_format(text, "総合脱出修正：%4d [ PILOT:%-3dESC:%-3d ]\n"_sj.c_str(), t.escape,
                  u.pilot_escape, u.escape_pod_bonus);
  } else {
    append_format(text, "行動修正　　：%3dＡＴ%3dＤＦ%3dＥＳＣ\n"_sj.c_str(), t.hit, t.evasion,
                  t.escape);
  }
  append_format(text, "基本行動計画：防御移動[%2d%%] 攻撃移動[%2d%%] 静止攻撃[%2d%%]\n\n"_sj.c_str(),
                u.plan_defensive_move, u.plan_offensive_move, u.plan_static_attack);
  out.write(text);
}

}  // namespace qm
