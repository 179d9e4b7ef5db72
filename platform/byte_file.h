// Reading a named file as plain bytes: the one part of file input that
// differs between systems (platform/posix, platform/windows). DOS line ends
// and the end-of-file mark are handled above it, in common code
// (unitfile/dos_text_reader.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qm {

class ByteFile {
 public:
  virtual ~ByteFile() = default;  // closes the file

  // Reads up to `size` bytes into `buffer` and gives how many it read. 0
  // means the end of the file; a read error ends the input the same way,
  // since a unit file that cannot be read further simply ends there.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;

  // The bytes left to read as the system gives the file's size when it
  // was opened (a regular file's), less those read since; 0 when it has
  // no size to give. Only a guide for sizing buffers: the file may grow
  // or shrink while it is read.
  virtual std::uint64_t size_left() const { return 0; }
};

// Opens the named file for reading. Null when the file is missing, is a
// directory, or cannot be read; the caller gives no reason, so none is
// kept.
std::unique_ptr<ByteFile> open_byte_file(const std::string& name);

}  // namespace qm
