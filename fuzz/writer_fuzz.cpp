// Any bytes as a unit data file, loaded as the viewer loads them (each
// encoding) and saved by the writer: it either refuses, naming every text
// the file cannot hold at its place and writing nothing, or writes a file
// that loads back member for member as the unit was written
// (tests/support/writer_property.h, which the unit tests run over the
// generated families too).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "support/writer_property.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qm;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  for (InputEncoding encoding :
       {InputEncoding::kAuto, InputEncoding::kShiftJis, InputEncoding::kUtf8}) {
    std::optional<std::string> fault = test::writer_fault(file, encoding);
    if (fault) std::fprintf(stderr, "%s\n", fault->c_str());
    FUZZ_CHECK(!fault);
  }
  return 0;
}
