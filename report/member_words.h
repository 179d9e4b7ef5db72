// The report's words for each member of the file: what the report calls
// it, and the part of the report it belongs to, in the report's order.
// --diff names members by them, and the page's unit editor labels and
// groups its inputs by them.
#pragma once

#include <string>
#include <vector>

#include "unitfile/unit_layout.h"

namespace qm {

// What the report calls the member (Shift-JIS), "" for one it does not
// show.
std::string member_label(const FieldInfo& field);

// The part's name in the report's words (UTF-8, for the page): "パイロット・戦績",
// "武器3", "格闘1", "予備"; empty for the dropped field, which is no member.
std::string member_group(const FieldInfo& field);

// The parts in the report's order.
const std::vector<std::string>& member_group_order();

}  // namespace qm
