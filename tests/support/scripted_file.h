// A file for the byte-file interface whose reads the test decides: its
// bytes at most `chunk` at a time, and then either the end or, when
// `error` is not 0, a read that fails with that code (and keeps failing).
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/byte_file.h"

namespace qm::test {

class ScriptedFile : public ByteFile {
 public:
  explicit ScriptedFile(std::string bytes, int error = 0, std::size_t chunk = 1 << 16)
      : bytes_(std::move(bytes)), error_(error), chunk_(chunk) {}

  ReadResult read(char* buffer, std::size_t size) override {
    ++reads;
    std::size_t n = std::min({size, chunk_, bytes_.size() - pos_});
    if (n == 0) return {0, error_};
    bytes_.copy(buffer, n, pos_);
    pos_ += n;
    return {n, 0};
  }

  int reads = 0;

 private:
  std::string bytes_;
  int error_;
  std::size_t chunk_;
  std::size_t pos_ = 0;
};

inline std::unique_ptr<ByteFile> scripted_file(std::string bytes, int error = 0,
                                               std::size_t chunk = 1 << 16) {
  return std::make_unique<ScriptedFile>(std::move(bytes), error, chunk);
}

}  // namespace qm::test
