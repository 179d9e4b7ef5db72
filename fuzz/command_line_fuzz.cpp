// The command line from any bytes: the input, cut at its NUL bytes (which
// no argument can hold), is the list of arguments. Reading them must
// split the list into options and file names without a crash and without
// losing or reordering a name; the files themselves are not opened.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "fuzz/fuzz_check.h"

namespace {

bool looks_like_option(std::string_view arg) {
  return !arg.empty() && (arg[0] == '-' || arg[0] == '/');
}

// An option that takes a value (--encoding, --ambiguous,
// --input-encoding, --write), or any beginning of one, without "=VALUE".
bool takes_next_as_value(std::string_view arg) {
  if (arg.size() <= 2 || !arg.starts_with("--") || arg.find('=') != arg.npos) return false;
  for (std::string_view name : {"encoding", "ambiguous", "input-encoding", "write"}) {
    if (name.starts_with(arg.substr(2))) return true;
  }
  return false;
}

// /home/me/unit.dat begins with "/" but is a path.
bool is_path(std::string_view arg) {
  return !arg.empty() && arg[0] == '/' && arg.find('/', 1) != arg.npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  while (!input.empty()) {
    std::size_t end = input.find('\0');
    args.emplace_back(input.substr(0, end));
    input.remove_prefix(end == input.npos ? input.size() : end + 1);
  }

  qm::CommandLine command = qm::parse_command_line(args);
  if (command.request != qm::Request::kRun) {
    // Help, the version and a usage error end the reading; no file is
    // named then.
    FUZZ_CHECK(command.file_names.empty());
    FUZZ_CHECK(command.request != qm::Request::kUsageError || !command.usage_error.empty());
    return 0;
  }

  // The names are the arguments from some point on, as given.
  FUZZ_CHECK(command.file_names.size() <= args.size());
  const std::size_t first = args.size() - command.file_names.size();
  for (std::size_t i = 0; i < command.file_names.size(); ++i) {
    FUZZ_CHECK(command.file_names[i] == args[first + i]);
  }
  // Everything before them began with "/" or "-", or was the value of an
  // option given as the next argument; "--" ends the options and is
  // no name itself.
  for (std::size_t i = 0; i < first; ++i) {
    FUZZ_CHECK(looks_like_option(args[i]) && !is_path(args[i]));
    FUZZ_CHECK(args[i] != "--" || i + 1 == first);
    if (takes_next_as_value(args[i])) ++i;
  }
  // Options stop only at a name, a "--", or the end.
  if (first < args.size() && (first == 0 || args[first - 1] != "--")) {
    const std::string& name = args[first];
    FUZZ_CHECK(name != "--");
    FUZZ_CHECK(!looks_like_option(name) || is_path(name));
  }
  return 0;
}
