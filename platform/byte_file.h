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

// What one read gave: `size` bytes, or with size 0 the end of the file
// (error 0) or a read that failed (error: the system's code,
// platform/system_error.h). A failed read is not the end: the bytes
// after it are there, only they could not be had.
struct ReadResult {
  std::size_t size = 0;
  int error = 0;
};

class ByteFile {
 public:
  virtual ~ByteFile() = default;  // closes the file

  // Reads up to `size` bytes into `buffer`. A file that shrinks while it
  // is read simply ends sooner.
  virtual ReadResult read(char* buffer, std::size_t size) = 0;

  // The bytes left to read as the system gives the file's size when it
  // was opened (a regular file's), less those read since; 0 when it has
  // no size to give. Only a guide for sizing buffers: the file may grow
  // or shrink while it is read.
  virtual std::uint64_t size_left() const { return 0; }
};

// A file opened for reading, or when `file` is null the system's code for
// why it could not be: missing, a directory, not readable, or a name that
// cannot name a file (one that holds a NUL byte).
struct OpenedFile {
  std::unique_ptr<ByteFile> file;
  int error = 0;
};

OpenedFile open_byte_file(const std::string& name);

// The process's standard input, read as bytes (on Windows too, whatever
// the console's code page); it stays open when the object ends.
std::unique_ptr<ByteFile> standard_input_file();

}  // namespace qm
