// Cutting a Windows command line into arguments.
//
// Windows hands a program its command line as one string, and the C
// runtime's start-up cuts it into argv. qmview does the cutting itself
// because it must also know which arguments were typed with a double
// quote: only an argument typed without any has its wildcards expanded
// (platform/wildcards.h). The rules are the runtime's, so an argument
// reaches qmview as it reaches every other console program:
//  - arguments are separated by blanks and tabs outside double quotes;
//  - a double quote opens or closes a quoted part and is not kept; inside
//    a quoted part, two double quotes give one kept double quote;
//  - 2n backslashes before a double quote give n backslashes, 2n+1 give n
//    and a kept double quote; backslashes before anything else are kept;
//  - the program name, first, runs to the first blank or tab outside
//    double quotes, and keeps every backslash.
// The line is the UTF-16 form, where no character of a name can pass for
// a backslash or a quote (as the trail byte 0x5C of a Shift-JIS character
// can in the byte form).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct CommandLineArgument {
  std::u16string text;
  bool quoted = false;  // its typed form held a double quote, of any kind
};

// The program name first, then each argument.
std::vector<CommandLineArgument> split_command_line(std::u16string_view line);

}  // namespace qm
