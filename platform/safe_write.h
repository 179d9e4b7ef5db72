// Writing a whole file so that no failure can lose what its name held
// before: the bytes go to a new file in the target's folder, are flushed
// to the disk, and only then is that file renamed over the target, in one
// step that leaves either the old file or the new one under the name. A
// failure at any point (the disk full, no permission, the folder missing,
// the program interrupted) leaves the old file as it was. The temporary
// file has a short name of fixed length (".qmview-XXXXXX" on POSIX
// systems, ".qmview-XXXXXXXX.tmp" on Windows), so that it fits in any
// folder where the target's name fits; SIGINT, SIGTERM and SIGHUP that
// come while it exists remove it before the program ends as the signal
// ends it, and SIGXFSZ (a file size limit) makes the write fail instead of
// ending the program; on Windows a console control handler does the same
// for Ctrl-C, Ctrl-Break and a closed console. Only a kill that no program
// can catch (SIGKILL, TerminateProcess, a power cut) can leave it behind,
// under that name.
//
// POSIX: mkstemp, write, fsync, rename (link when the target must not be
// replaced, which fails rather than replace one that appeared meanwhile),
// then fsync of the folder. A new file gets the permissions that the
// umask leaves of 0666, a replaced one keeps its own; a symbolic link is
// followed, so that the link stays and its file is replaced, and one that
// points at nothing is refused.
// Windows: CreateFileW, WriteFile, FlushFileBuffers, MoveFileExW with
// MOVEFILE_WRITE_THROUGH (and MOVEFILE_REPLACE_EXISTING when asked); a
// console event that comes while the temporary file exists marks it for
// removal and lets the system end the program as before, or, should the
// program go on, makes the write fail.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_file.h"
#include "platform/sink.h"

namespace qm {

struct WriteFailure {
  enum class Kind {
    kExists,        // the target exists, and replacing it was not asked for
    kNotAFile,      // the target is a folder, a device or anything but a plain file
    kDanglingLink,  // the target is a symbolic link to nothing: where names it
    kNoFolder,      // the target's folder does not exist: where names it
    kNotAFolder,    // a part of the target's folder is a file or the like: where names it
    kCreate,        // no new file could be made in the target's folder (where)
    kWrite,         // writing it or flushing it to the disk failed
    kReplace,       // it could not take the target's name
    kAbandoned,     // the content found the file as written wanting (it says why)
  };
  Kind kind;
  std::string reason;    // the system's words, code page 932; may be empty
  std::string where;     // the folder, or what a link points at, as the program holds names
  bool existed = false;  // the target was there before, and still is as it was
};

// What a write puts in the file, made as it is written, so that a file
// as large as memory allows costs no second copy of its bytes.
class FileContent {
 public:
  virtual ~FileContent() = default;
  // Writes the whole file to `out`; write errors are the sink's.
  virtual void write(Sink& out) = 0;
  // Reads the file back from its start, as written and flushed to the
  // disk, before it takes the target's name: false abandons the write
  // (Kind::kAbandoned) and leaves the target as it was.
  virtual bool check(std::unique_ptr<ByteFile> written) = 0;
};

// Writes the content as the file `name` (code page 932, as the program
// holds names). An existing target is replaced only when `replace` is
// set. Nothing when all went well. `mid_write`, when given, is called
// once the temporary file holds the first part of the bytes: a test's way
// to act in the middle of a write.
std::optional<WriteFailure> safe_write_file(const std::string& name, FileContent& content,
                                            bool replace, void (*mid_write)() = nullptr);

// The same of bytes held in memory, which are not read back.
inline std::optional<WriteFailure> safe_write_file(const std::string& name, std::string_view bytes,
                                                   bool replace, void (*mid_write)() = nullptr) {
  struct Bytes : FileContent {
    explicit Bytes(std::string_view b) : bytes(b) {}
    void write(Sink& out) override { out.write(bytes); }
    bool check(std::unique_ptr<ByteFile>) override { return true; }
    std::string_view bytes;
  } content(bytes);
  return safe_write_file(name, content, replace, mid_write);
}

}  // namespace qm
