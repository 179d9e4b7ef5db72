#include "app/run.h"

#include "platform/output.h"
#include "sjis/literal.h"

namespace qm {

int run(int, char**) {
  write_err("qmview 1.0 - ユニットデータビューア\n"_sj);
  return 0;
}

}  // namespace qm
