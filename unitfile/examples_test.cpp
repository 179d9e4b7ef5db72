// The sample units of examples/ are what the writer writes: each loads and
// saves back to the same bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos_text_sink.h"
#include "platform/sink.h"
#include "support/temp_dir.h"
#include "unitfile/unit_loader.h"
#include "unitfile/unit_writer.h"

namespace qm {
namespace {

TEST(Examples, EachWritesBackByteForByte) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QMVIEW_SOURCE_DIR "/examples")) {
    if (entry.path().extension() != ".dat") continue;
    ++count;
    std::string bytes = test::read_file(entry.path());
    std::unique_ptr<UnitRecord> unit = load_unit(entry.path().string()).unit;
    ASSERT_NE(unit, nullptr) << entry.path();
    StringSink written;
    DosTextSink dos(written);
    EXPECT_EQ(save_unit(*unit, dos), std::nullopt);
    EXPECT_EQ(written.text, bytes) << entry.path();
    EXPECT_NE(unit->pilot_name, std::nullopt);
    EXPECT_NE(unit->mechanic_name, std::nullopt);
  }
  EXPECT_GE(count, 2);
}

}  // namespace
}  // namespace qm
