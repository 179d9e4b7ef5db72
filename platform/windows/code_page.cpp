/*
 * Converts both ways in two calls: the first measures the result, the second fills a string of
 * exactly that size.
 */
#include "platform/windows/code_page.h"

#include <windows.h>
#include <climits>

namespace qm {

namespace {
constexpr UINT kShiftJis = 932;
}

std::string utf16_to_cp932(std::wstring_view text) {
  // A UTF-16 unit takes two bytes at most, so half of INT_MAX keeps the result's size within an
  // int.
  if (text.empty() || text.size() > INT_MAX / 2) return {};
  int length = static_cast<int>(text.size());
  int size = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0,
                                 nullptr, nullptr);
  if (size <= 0) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, text.data(), length, out.data(), size,
                      nullptr, nullptr);
  return out;
}

std::optional<std::wstring> cp932_to_utf16(std::string_view text) {
  // Handled apart, since the converter returns 0 for a zero length, which below means a failed
  // conversion.
  if (text.empty()) return std::wstring();
  if (text.size() > INT_MAX) return std::nullopt;
  int length = static_cast<int>(text.size());
  int size = MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, text.data(), length, out.data(), size);
  return out;
}

}  // namespace qm
