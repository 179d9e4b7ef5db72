#include "app/run.h"

#include "platform/output.h"
#include "sjis/literal.h"

namespace qm {

int run(int, char**) {
  write_err(sj("qmview 1.0 - ユニットデータビューア\n"));
  return 0;
}

}  // namespace qm
