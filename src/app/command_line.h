#pragma once

namespace app {

// Started with any argument, the program runs without a window.
bool isCommandLineRun(int argc);

// Runs the options of the command line ("--plan", "--gpx", "--help") and
// returns the exit status: 0 when done, 1 when a file or the route was
// refused, 2 for options that are wrong. Messages go to standard error,
// the path written and the help to standard output. It makes its own
// application object and opens no window; the flight plan needs no
// display.
int runCommandLine(int argc, char** argv);

}  // namespace app
