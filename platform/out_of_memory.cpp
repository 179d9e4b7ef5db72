#include "platform/out_of_memory.h"

#include <cerrno>
#include <cstring>

namespace qm {

void OutOfMemory::report() {
  ++reports_;
  // A failed operator new need not set errno; what failed is memory.
  const char* reason = std::strerror(ENOMEM);
  out_.flush();
  err_.write(words_);
  err_.write(": ");
  err_.write(reason);
  err_.write("\n");
  err_.flush();
}

}  // namespace qm
