#include "platform/out_of_memory.h"

#include <cerrno>
#include <cstring>

#include "platform/output.h"
#include "sjis/literal.h"

namespace qm {

void report_out_of_memory() {
  // A failed operator new need not set errno; what failed is memory.
  const char* reason = std::strerror(ENOMEM);
  Sink& e = err();
  output().out->flush();
  e.write("メモリが足りません！: "_sj);
  e.write(reason);
  e.write("\n");
  e.flush();
}

}  // namespace qm
