#include "support/failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {

// Allocations to let through before the one that fails; -1 when none is
// to fail. The tests run on one thread.
int countdown = -1;
bool has_failed = false;

}  // namespace

namespace qm::test {

FailingAllocation::FailingAllocation(int skip) {
  countdown = skip;
  has_failed = false;
}

FailingAllocation::~FailingAllocation() { countdown = -1; }

bool FailingAllocation::failed() const { return has_failed; }

}  // namespace qm::test

// The replacements keep to malloc and free, so that memory from either
// side is released the same way.
void* operator new(std::size_t size) {
  if (countdown == 0) {
    countdown = -1;
    has_failed = true;
    throw std::bad_alloc();
  }
  if (countdown > 0) --countdown;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// The forms that give null instead of throwing (std::stable_sort's buffer)
// go the same way: otherwise a sanitizer's own allocator would make what
// the free above releases.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
