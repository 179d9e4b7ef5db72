/*
 * Builds the program's argument list from the typed one, in the order typed. Each argument after
 * the first is either encoded as it stands or searched for through the caller's finder, its
 * matches put in its place. The search and the split into directory and name work on UTF-16; only
 * the results are encoded.
 */
#include "platform/wildcards.h"

#include <algorithm>

namespace qm {
namespace {

bool is_dot_entry(std::u16string_view name) { return name == u"." || name == u".."; }

// Appends what one argument stands for.
void expand_one(const CommandLineArgument& arg, const MatchFinder& find, const NameEncoder& encode,
                std::vector<std::string>& out) {
  if (arg.quoted || !has_wildcard(arg.text)) {
    out.push_back(encode(arg.text));
    return;
  }
  std::u16string_view directory = directory_part(arg.text);
  std::vector<std::string> matches;
  for (const std::u16string& name : find(arg.text)) {
    if (is_dot_entry(name)) continue;
    std::u16string path(directory);
    path += name;
    // Encoded before the sort, so that the order is that of the final bytes and not of UTF-16.
    matches.push_back(encode(path));
  }
  // Also reached when the search gave only "." and "..".
  if (matches.empty()) {
    out.push_back(encode(arg.text));
    return;
  }
  // std::string orders by unsigned byte values.
  std::sort(matches.begin(), matches.end());
  // Sorted per argument: matches of two patterns are never mixed, and a name that both match
  // appears twice.
  for (std::string& m : matches) out.push_back(std::move(m));
}

}  // namespace

bool has_wildcard(std::u16string_view argument) {
  return argument.find_first_of(u"*?") != std::u16string_view::npos;
}

std::u16string_view directory_part(std::u16string_view argument) {
  std::size_t last = argument.find_last_of(u"\\/:");
  if (last == std::u16string_view::npos) return {};
  return argument.substr(0, last + 1);
}

std::vector<std::string> expand_wildcards(const std::vector<CommandLineArgument>& args,
                                          const MatchFinder& find, const NameEncoder& encode) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i == 0) {
      out.push_back(encode(args[i].text));
    } else {
      expand_one(args[i], find, encode, out);
    }
  }
  return out;
}

}  // namespace qm
