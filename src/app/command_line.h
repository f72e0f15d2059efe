#pragma once

#include <optional>

#include "batch/route_batch.h"

namespace app {

// The request of a start with windows: none, or only "--data-dir" and the
// files to open (as a file manager passes them). Nothing for a run
// without a window.
std::optional<batch::Request> windowStart(int argc, char** argv);

// Runs the options of the command line ("--plan", "--gpx", "--export-gpx",
// "--help") and returns the exit status: 0 when done, 1 when a file or the
// route was refused, 2 for options that are wrong. Messages go to standard error,
// the path written and the help to standard output. It makes its own
// application object and opens no window; the flight plan needs no
// display.
int runCommandLine(int argc, char** argv);

}  // namespace app
