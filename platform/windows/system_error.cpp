/*
 * Looks up the system's message for an error code and gives it in code page 932, or as "error N"
 * when there is none.
 */
#include "platform/system_error.h"

#include <windows.h>

#include <string_view>

#include "platform/windows/code_page.h"

namespace qm {

std::string system_error_text(int code) {
  wchar_t* text = nullptr;
  DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (n == 0 || text == nullptr) {
    return "error " + std::to_string(code);
  }
  std::wstring_view words(text, n);
  // The system's sentence ends with a stop and CR LF.
  while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' ||
                            words.back() == L' ' || words.back() == L'.')) {
    words.remove_suffix(1);
  }
  std::string result;
  // FormatMessageW allocated the text and words only views it, so it is freed after the
  // conversion, also when that throws.
  try {
    result = utf16_to_cp932(words);
  } catch (...) {
    LocalFree(text);
    throw;
  }
  LocalFree(text);
  return result;
}

}  // namespace qm
