#include "sjis/out_of_memory.h"

#include <cerrno>
#include <cstring>

#include "platform/output.h"
#include "sjis/literal.h"

namespace qm {
namespace {

int reports = 0;

}  // namespace

int out_of_memory_reports() { return reports; }

void report_out_of_memory() {
  ++reports;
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
