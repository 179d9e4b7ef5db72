// A complete unit for the report's tests, with figures that are easy to
// work by hand: total weight 200, reaction 57, movement 7, mctl 2, an MC
// frame, one 推 and an MD of level 3. The file's own total weight,
// reaction and movement (999, 99, 99) differ from the computed ones.
#pragma once

#include "unitfile/unit_record.h"

namespace qm {

UnitRecord example_unit();

}  // namespace qm
