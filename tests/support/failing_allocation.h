// Makes one allocation of the test binary fail, to reach the code that
// handles running out of memory. The test binary's operator new counts
// allocations only while a FailingAllocation is alive.
#pragma once

namespace qm::test {

class FailingAllocation {
 public:
  // The allocation after the next `skip` ones throws std::bad_alloc; every
  // other allocation succeeds.
  explicit FailingAllocation(int skip = 0);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // Whether the failure has happened.
  bool failed() const;
};

}  // namespace qm::test
