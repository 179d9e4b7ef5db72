// Writing a whole file so that no failure can lose what its name held
// before: the bytes go to a new file in the target's folder, are flushed
// to the disk, and only then is that file renamed over the target, in one
// step that leaves either the old file or the new one under the name. A
// failure at any point (the disk full, no permission, the folder missing,
// the program killed midway) leaves the old file as it was, and at worst
// a stray temporary file beside it (".NAME.XXXXXX" on POSIX systems,
// ".NAME.qmview-XXXXXXXX.tmp" on Windows).
//
// POSIX: mkstemp, write, fsync, rename (link when the target must not be
// replaced, which fails rather than replace one that appeared meanwhile),
// then fsync of the folder. A new file gets the permissions that the
// umask leaves of 0666, a replaced one keeps its own; a symbolic link is
// followed, so that the link stays and its file is replaced.
// Windows: CreateFileW, WriteFile, FlushFileBuffers, MoveFileExW with
// MOVEFILE_WRITE_THROUGH (and MOVEFILE_REPLACE_EXISTING when asked).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct WriteFailure {
  enum class Kind {
    kExists,    // the target exists, and replacing it was not asked for
    kNotAFile,  // the target is a folder, a device or anything but a plain file
    kCreate,    // no new file could be made in the target's folder
    kWrite,     // writing it or flushing it to the disk failed
    kReplace,   // it could not take the target's name
  };
  Kind kind;
  std::string reason;  // the system's words, code page 932; may be empty
};

// Writes `bytes` as the file `name` (code page 932, as the program holds
// names). An existing target is replaced only when `replace` is set.
// Nothing when all went well.
std::optional<WriteFailure> safe_write_file(const std::string& name, std::string_view bytes,
                                            bool replace);

}  // namespace qm
