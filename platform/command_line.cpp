/*
 * Cuts the line in one forward pass over a single shared position. Each reader leaves it on the
 * blank that ended its text, or at the end of the line. The splitter skips blanks before each
 * argument, so the reader starts on a character it will consume and the loop ends.
 */
#include "platform/command_line.h"

#include <cstddef>

namespace qm {
namespace {

bool is_blank(char16_t c) { return c == u' ' || c == u'\t'; }

// The program name is a path, so backslashes are not escapes there.
CommandLineArgument read_program_name(std::u16string_view line, std::size_t& pos) {
  CommandLineArgument name;
  bool in_quotes = false;
  for (; pos < line.size(); ++pos) {
    char16_t c = line[pos];
    if (c == u'"') {
      in_quotes = !in_quotes;
      name.quoted = true;
    } else if (!in_quotes && is_blank(c)) {
      break;
    } else {
      name.text += c;
    }
  }
  return name;
}

CommandLineArgument read_argument(std::u16string_view line, std::size_t& pos) {
  CommandLineArgument arg;
  bool in_quotes = false;
  while (pos < line.size()) {
    std::size_t backslashes = 0;
    while (pos < line.size() && line[pos] == u'\\') {
      ++backslashes;
      ++pos;
    }
    if (pos < line.size() && line[pos] == u'"') {
      arg.quoted = true;
      // Three backslashes before a quote keep 3 / 2 = 1, and the odd one left escapes the quote.
      arg.text.append(backslashes / 2, u'\\');
      bool escaped = backslashes % 2 == 1;
      bool doubled = in_quotes && pos + 1 < line.size() && line[pos + 1] == u'"';
      if (escaped || doubled) {
        arg.text += u'"';
        // An escaped quote uses up one quote even when another follows, which is then judged
        // afresh.
        pos += escaped ? 1 : 2;
      } else {
        in_quotes = !in_quotes;
        ++pos;
      }
      continue;
    }
    arg.text.append(backslashes, u'\\');
    if (pos == line.size() || (!in_quotes && is_blank(line[pos]))) break;
    arg.text += line[pos++];
  }
  return arg;
}

}  // namespace

std::vector<CommandLineArgument> split_command_line(std::u16string_view line) {
  std::vector<CommandLineArgument> args;
  std::size_t pos = 0;
  // Pushed even when empty, so the result has at least one element.
  args.push_back(read_program_name(line, pos));
  for (;;) {
    while (pos < line.size() && is_blank(line[pos])) ++pos;
    if (pos == line.size()) break;
    args.push_back(read_argument(line, pos));
  }
  return args;
}

}  // namespace qm
