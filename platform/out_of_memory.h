// The one way the program reports that memory ran out:
// "メモリが足りません！: <the system's text for the error>\n" on standard
// error, as perror would. It allocates nothing, so it works at the moment
// an allocation has just failed.
#pragma once

namespace qm {

void report_out_of_memory();

}  // namespace qm
