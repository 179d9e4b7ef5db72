#include "platform/safe_write.h"

#include <windows.h>

#include "platform/buffered_sink.h"
#include "platform/windows/code_page.h"

namespace qm {
namespace {

// The system's words for an error code, without the line end and stop
// that it puts after them.
std::string error_text(DWORD code) {
  wchar_t* text = nullptr;
  DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = n > 0 && text != nullptr ? std::wstring(text, n) : std::wstring();
  if (text != nullptr) LocalFree(text);
  while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' ||
                            words.back() == L'.' || words.back() == L' ')) {
    words.pop_back();
  }
  return utf16_to_cp932(words);
}

WriteFailure failure(WriteFailure::Kind kind, DWORD code, std::string where = {},
                     bool existed = false) {
  return WriteFailure{kind, code != 0 ? error_text(code) : std::string(), std::move(where),
                      existed};
}

// The folder part of a name, with its separator ("units\", "C:"), or
// nothing for a name in the current folder.
std::wstring folder_of(const std::wstring& name) {
  std::size_t end = name.find_last_of(L"\\/:");
  return end == std::wstring::npos ? std::wstring() : name.substr(0, end + 1);
}

// The temporary file, removed unless it has taken its name; its handle,
// while open, is closed first (a write or a check that throws).
class TempFile {
 public:
  ~TempFile() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (!name.empty() && !kept) DeleteFileW(name.c_str());
  }
  std::wstring name;
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool kept = false;
};

// The temporary file that exists while a write goes on, for the console
// control handler: Ctrl-C, Ctrl-Break and closing the console end the
// program from a thread of their own, which removes the file first. The
// lock keeps the handler and the writing thread from acting on it at once.
SRWLOCK pending_lock = SRWLOCK_INIT;
const wchar_t* pending_name = nullptr;         // the file exists under it
HANDLE pending_handle = INVALID_HANDLE_VALUE;  // open while it is written
bool pending_abandoned = false;                // removed by the handler

BOOL WINAPI remove_pending(DWORD) {
  AcquireSRWLockExclusive(&pending_lock);
  if (pending_name != nullptr && !pending_abandoned) {
    if (pending_handle != INVALID_HANDLE_VALUE) {
      // Open, and shared with no one: removed when the program's handles
      // close, as it ends.
      FILE_DISPOSITION_INFO remove = {TRUE};
      SetFileInformationByHandle(pending_handle, FileDispositionInfo, &remove, sizeof remove);
    } else {
      DeleteFileW(pending_name);
    }
    // Should the program go on (the event ignored), the write fails.
    pending_abandoned = true;
  }
  ReleaseSRWLockExclusive(&pending_lock);
  return FALSE;  // the next handler, in the end the system's, ends the program
}

// The handler installed, and the file in its care, for one write.
class PendingFile {
 public:
  PendingFile() { installed_ = SetConsoleCtrlHandler(remove_pending, TRUE) != 0; }
  // A file that never took the target's name is removed here, before the
  // handler lets go of it.
  ~PendingFile() {
    locked([] {
      if (pending_name != nullptr && !pending_abandoned && pending_handle == INVALID_HANDLE_VALUE) {
        DeleteFileW(pending_name);
      }
      pending_name = nullptr;
      pending_handle = INVALID_HANDLE_VALUE;
      pending_abandoned = false;
    });
    if (installed_) SetConsoleCtrlHandler(remove_pending, FALSE);
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Runs `step` with the handler kept waiting.
  template <typename Step>
  static void locked(Step step) {
    AcquireSRWLockExclusive(&pending_lock);
    step();
    ReleaseSRWLockExclusive(&pending_lock);
  }

 private:
  bool installed_ = false;
};

// Writes the bytes, after the first part of them calling mid_write.
bool write_all(HANDLE handle, std::string_view bytes, void (*mid_write)()) {
  bool first = true;
  while (!bytes.empty()) {
    std::size_t most = first && mid_write != nullptr ? bytes.size() / 2 + 1 : std::size_t{1} << 30;
    DWORD chunk = static_cast<DWORD>(bytes.size() < most ? bytes.size() : most);
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    bytes.remove_prefix(written);
    if (first && mid_write != nullptr) mid_write();
    first = false;
  }
  return true;
}

// The temporary file's bytes, a buffer-full at a time, mid_write called
// within the first hand-over.
class TempFileSink : public BufferedSink {
 public:
  TempFileSink(HANDLE handle, void (*mid_write)()) : handle_(handle), mid_write_(mid_write) {}
  ~TempFileSink() override { flush(); }
  TempFileSink(const TempFileSink&) = delete;
  TempFileSink& operator=(const TempFileSink&) = delete;

 protected:
  int write_through(const char* bytes, std::size_t n) override {
    void (*mid_write)() = mid_write_;
    mid_write_ = nullptr;
    if (write_all(handle_, std::string_view(bytes, n), mid_write)) return 0;
    const DWORD code = GetLastError();
    return code != 0 ? static_cast<int>(code) : ERROR_WRITE_FAULT;
  }

 private:
  HANDLE handle_;
  void (*mid_write_)();
};

// The temporary file read from its start through the handle it was
// written by, which stays open.
class WrittenFile : public ByteFile {
 public:
  explicit WrittenFile(HANDLE handle) : handle_(handle) {}
  ReadResult read(char* buffer, std::size_t size) override {
    DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD got = 0;
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset_);
    at.OffsetHigh = static_cast<DWORD>(offset_ >> 32);
    if (!ReadFile(handle_, buffer, chunk, &got, &at)) {
      DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF) return {0, 0};
      return {0, static_cast<int>(error)};
    }
    offset_ += got;
    return {got, 0};
  }

 private:
  HANDLE handle_;
  unsigned long long offset_ = 0;
};

}  // namespace

std::optional<WriteFailure> safe_write_file(const std::string& name, FileContent& content,
                                            bool replace, void (*mid_write)()) {
  using Kind = WriteFailure::Kind;
  if (name.empty() || name.find('\0') != std::string::npos) {
    return failure(Kind::kCreate, ERROR_INVALID_NAME);
  }
  std::optional<std::wstring> target = cp932_to_utf16(name);
  if (!target) return failure(Kind::kCreate, ERROR_INVALID_NAME);
  DWORD attributes = GetFileAttributesW(target->c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists) {
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) {
      return failure(Kind::kNotAFile, 0);
    }
    if (!replace) return failure(Kind::kExists, 0);
  }

  // A short name no other run picks: the process, the time and a count.
  const std::wstring folder = folder_of(*target);
  TempFile temp;
  PendingFile pending;
  HANDLE handle = INVALID_HANDLE_VALUE;
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
    unsigned long long seed = GetTickCount64() ^
                              (static_cast<unsigned long long>(GetCurrentProcessId()) << 20) ^
                              (++counter * 0x9E3779B97F4A7C15ull);
    wchar_t suffix[32];
    swprintf(suffix, 32, L".qmview-%08x.tmp", static_cast<unsigned>(seed ^ (seed >> 32)));
    temp.name = folder + suffix;
    // Made and put in the handler's care at once: no Ctrl-C between.
    pending.locked([&] {
      handle = CreateFileW(temp.name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle != INVALID_HANDLE_VALUE) {
        temp.handle = handle;
        pending_name = temp.name.c_str();
        pending_handle = handle;
      }
    });
    if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    temp.name.clear();
    const bool no_folder = code == ERROR_PATH_NOT_FOUND || code == ERROR_DIRECTORY;
    // Named from the wide name: a trail byte of code page 932 may be 0x5C.
    std::wstring shown = folder;
    // "units\" as "units", but "C:\" and "\" as they are.
    if (shown.size() > 1 && (shown.back() == L'\\' || shown.back() == L'/') &&
        shown[shown.size() - 2] != L':') {
      shown.pop_back();
    }
    std::string shown_folder = shown.empty() ? std::string(".") : utf16_to_cp932(shown);
    return failure(no_folder ? Kind::kNoFolder : Kind::kCreate, code, shown_folder);
  }
  DWORD code = 0;
  {
    TempFileSink sink(handle, mid_write);
    content.write(sink);
    sink.flush();
    code = static_cast<DWORD>(sink.write_error());
  }
  bool written = code == 0;
  if (written && !FlushFileBuffers(handle)) {
    written = false;
    code = GetLastError();
  }
  const bool wanted = !written || content.check(std::make_unique<WrittenFile>(handle));
  bool closed = false;
  pending.locked([&] {
    closed = CloseHandle(handle) != 0;
    temp.handle = INVALID_HANDLE_VALUE;
    pending_handle = INVALID_HANDLE_VALUE;
  });
  if (!closed && written) {
    written = false;
    code = GetLastError();
  }
  if (!written) return failure(Kind::kWrite, code, {}, exists);
  if (!wanted) return failure(Kind::kAbandoned, 0, {}, exists);

  // Renamed while the handler waits, or not at all once it has run.
  DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  bool moved = false;
  bool abandoned = false;
  pending.locked([&] {
    abandoned = pending_abandoned;
    if (abandoned) return;
    moved = MoveFileExW(temp.name.c_str(), target->c_str(), flags) != 0;
    code = moved ? 0 : GetLastError();
    if (moved) pending_name = nullptr;
  });
  if (abandoned) return failure(Kind::kWrite, ERROR_OPERATION_ABORTED, {}, exists);
  if (!moved) {
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
      return failure(Kind::kExists, 0);
    }
    return failure(Kind::kReplace, code, {}, exists);
  }
  temp.kept = true;
  return std::nullopt;
}

}  // namespace qm
