#include "platform/arguments.h"

#include <windows.h>

#include "platform/command_line.h"
#include "platform/file_name_text.h"
#include "platform/wildcards.h"
#include "platform/windows/code_page.h"

namespace qm {
namespace {

std::wstring to_wide(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }

std::vector<std::u16string> find_matches(const std::u16string& pattern) {
  std::vector<std::u16string> names;
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileExW(to_wide(pattern).c_str(), FindExInfoBasic, &entry,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring_view name(entry.cFileName);
    names.emplace_back(name.begin(), name.end());
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return names;
}

std::string encode(std::u16string_view name) { return utf16_to_cp932(to_wide(name)); }

}  // namespace

// The runtime's argv is set aside: it is cut from the same line, but
// without telling which arguments were quoted, and in the system's code
// page rather than 932.
std::vector<std::string> program_arguments(int, char**) {
  std::wstring_view line(GetCommandLineW());
  std::u16string line16(line.begin(), line.end());
  return expand_wildcards(split_command_line(line16), find_matches, encode);
}

// The arguments reach the program converted to code page 932, names too.
bool file_names_are_cp932() { return true; }

}  // namespace qm
