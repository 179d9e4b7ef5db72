// Wildcard expansion of the arguments, as the start-up of the DOS-class
// console programs did it, for systems whose shell leaves wildcards to the
// program (Windows). On POSIX the shell has done it before qmview starts.
//
// An argument typed without any double quote that holds * or ? is
// replaced by the names of the files and directories that it matches,
// "." and ".." excepted, each with the argument's drive and directory part
// in front, in ascending byte order of the names as the program sees them.
// An argument that matches nothing is passed on as typed, and so is the
// program name, always.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"

namespace qm {

// The names, without their directory, of the entries that a pattern
// matches: the system's own directory search, so that a pattern means
// what it means to every other program there.
using MatchFinder = std::function<std::vector<std::u16string>(const std::u16string& pattern)>;

// A name in the form the program sees it (code page 932 on Windows).
using NameEncoder = std::function<std::string(std::u16string_view name)>;

bool has_wildcard(std::u16string_view argument);

// The drive and directory part: everything up to the last "\", "/" or ":".
std::u16string_view directory_part(std::u16string_view argument);

std::vector<std::string> expand_wildcards(const std::vector<CommandLineArgument>& args,
                                          const MatchFinder& find, const NameEncoder& encode);

}  // namespace qm
