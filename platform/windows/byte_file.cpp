#include "platform/byte_file.h"

#include <windows.h>

#include "platform/windows/code_page.h"

namespace qm {
namespace {

class WindowsFile : public ByteFile {
 public:
  WindowsFile(HANDLE handle, std::uint64_t size, bool owned = true)
      : handle_(handle), left_(size), owned_(owned) {}
  ~WindowsFile() override {
    if (owned_) CloseHandle(handle_);
  }
  WindowsFile(const WindowsFile&) = delete;
  WindowsFile& operator=(const WindowsFile&) = delete;

  ReadResult read(char* buffer, std::size_t size) override {
    DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, chunk, &got, nullptr)) {
      DWORD error = GetLastError();
      // A pipe whose writer has closed it has simply ended.
      if (error == ERROR_BROKEN_PIPE) return {0, 0};
      return {0, static_cast<int>(error)};
    }
    left_ = got < left_ ? left_ - got : 0;
    return {got, 0};
  }

  std::uint64_t size_left() const override { return left_; }

 private:
  HANDLE handle_;
  std::uint64_t left_;
  bool owned_;
};

// The size of a file on disk; 0 for anything else (a pipe, a console).
std::uint64_t disk_file_size(HANDLE handle) {
  LARGE_INTEGER size;
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size) ||
      size.QuadPart <= 0) {
    return 0;
  }
  return static_cast<std::uint64_t>(size.QuadPart);
}

}  // namespace

// ReadFile reads a pipe, a file or a console alike; the end of a pipe
// (ERROR_BROKEN_PIPE) ends the input as the end of a file does.
std::unique_ptr<ByteFile> standard_input_file() {
  return std::make_unique<WindowsFile>(GetStdHandle(STD_INPUT_HANDLE), 0, false);
}

// The name is code page 932, as the program holds every name; it is
// opened through its UTF-16 form, so that it names the same file whatever
// code page the system runs in.
OpenedFile open_byte_file(const std::string& name) {
  // A name cannot hold a NUL byte; cutting it there would open another file.
  if (name.empty() || name.find('\0') != std::string::npos) {
    return {nullptr, ERROR_INVALID_NAME};
  }
  std::optional<std::wstring> wide = cp932_to_utf16(name);
  if (!wide) return {nullptr, ERROR_NO_UNICODE_TRANSLATION};
  // Without FILE_FLAG_BACKUP_SEMANTICS a directory does not open at all.
  HANDLE handle = CreateFileW(
      wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {nullptr, static_cast<int>(GetLastError())};
  try {
    return {std::make_unique<WindowsFile>(handle, disk_file_size(handle)), 0};
  } catch (...) {
    CloseHandle(handle);
    throw;
  }
}

}  // namespace qm
