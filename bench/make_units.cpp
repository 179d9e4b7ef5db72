// Writes unit files for bench/run with the project's own writer.
//
//   make_units DIRECTORY COUNT     unit000001.dat ... : COUNT sample units
//   make_units --varied DIRECTORY COUNT
//                                  the same, of units whose every field varies
//   make_units --memo MIB FILE     one unit whose string on line 2 is a
//                                  single field of MIB MiB
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/sample_units.h"
#include "platform/dos_text_sink.h"
#include "platform/standard_streams.h"
#include "sjis/format.h"
#include "unitfile/unit_writer.h"

namespace qm::bench {
namespace {

// Writes straight to the file, so that a huge unit is not held twice.
class FileSink : public Sink {
 public:
  explicit FileSink(const std::string& name) : file_(name, std::ios::binary) {}
  void write(std::string_view bytes) override {
    file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  bool close() {
    file_.close();
    return static_cast<bool>(file_);
  }

 private:
  std::ofstream file_;
};

bool write_unit(const std::string& name, const UnitRecord& unit) {
  FileSink file(name);
  DosTextSink dos(file);
  if (std::optional<SaveError> error = save_unit(unit, dos)) {
    standard_error_sink().write("make_units: " + name + ": " + error->message + "\n");
    return false;
  }
  if (file.close()) return true;
  standard_error_sink().write("make_units: cannot write " + name + "\n");
  return false;
}

// A count or a size: digits only, at least 1.
bool parse_count(const char* text, unsigned long* value) {
  char* end = nullptr;
  *value = std::strtoul(text, &end, 10);
  return text[0] >= '0' && text[0] <= '9' && *end == '\0' && *value > 0;
}

int usage() {
  standard_error_sink().write(
      "usage: make_units [--varied] DIRECTORY COUNT\n"
      "       make_units --memo MIB FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long n = 0;
  if (argc != 3 && argc != 4) return usage();
  if (std::string(argv[1]) == "--memo") {
    if (argc != 4 || !parse_count(argv[2], &n)) return usage();
    UnitRecord unit = sample_unit(0);
    unit.spare_02_1 = memo_text(n << 20);
    return write_unit(argv[3], unit) ? 0 : 1;
  }
  const bool varied = std::string(argv[1]) == "--varied";
  if (argc != 3 + varied || !parse_count(argv[2 + varied], &n)) return usage();
  for (unsigned long i = 1; i <= n; ++i) {
    std::string name = argv[1 + varied] + format("/unit%06lu.dat", i);
    auto index = static_cast<std::uint32_t>(i);
    if (!write_unit(name, varied ? varied_unit(index) : sample_unit(index))) {
      return 1;
    }
  }
  return 0;
}

}  // namespace qm::bench

int main(int argc, char** argv) { return qm::bench::main(argc, argv); }
