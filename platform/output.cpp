/*
 * Builds the shared sink pair on first use; callers redirect output by assigning through the
 * reference.
 */
#include "platform/output.h"

#include "platform/standard_streams.h"

namespace qm {

Output& output() {
  static Output current{&standard_output_sink(), &standard_error_sink()};
  return current;
}

}  // namespace qm
