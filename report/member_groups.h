// Which part of the report each member of the file belongs to, in the
// report's order: how the page's unit editor groups its inputs. The
// members' own words are member_label (report/unit_diff.h).
#pragma once

#include <string>
#include <vector>

#include "unitfile/unit_layout.h"

namespace qm {

// The group's name in the report's words (UTF-8, for the page): "パイロット・戦績",
// "武器3", "格闘1", "予備"; empty for the dropped field, which is no member.
std::string member_group(const FieldInfo& field);

// The groups in the report's order.
const std::vector<std::string>& member_group_order();

}  // namespace qm
