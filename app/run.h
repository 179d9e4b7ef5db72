// The run: the options, then each named unit file in turn, handled by the
// output mode the options choose (app/modes.h).
#pragma once

#include <string>
#include <vector>

#include "app/stream_text.h"
#include "platform/sink.h"

namespace qm {

// Where the run's text goes and what the user set for it.
struct RunPlace {
  StreamPlace out;
  StreamPlace err;
  UserDefaults defaults;
  // Standard output is a terminal this many columns wide; 0 when it is
  // not a terminal.
  int out_width = 0;
};

// The process's own: its standard streams, its locale and environment.
RunPlace process_place();

// Runs on the process's arguments (the program name first), writing to its
// standard output and standard error, which it closes at the end.
int run(int argc, char** argv);

// The same writing to out and err, which stay open.
int run_program(int argc, char** argv, Sink& out, Sink& err);

// Runs on the arguments that follow the program name, writing to out and
// err. Gives the exit status: 0 when every file loaded (or for --help and
// --version), 1 when any could not be (the run goes on with the others
// all the same) or memory ran out anywhere, 2 for a usage error of a long
// option. Both streams are taken as pipes unless `place` says otherwise.
int run_arguments(const std::vector<std::string>& args, Sink& out, Sink& err,
                  const RunPlace& place = {});

}  // namespace qm
