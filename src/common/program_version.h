#pragma once

#include <QString>

namespace common {

// The version of the program, "4.0": the one version of the build's
// project, which the windows, the printouts, the command line and the
// package all show.
QString programVersion();

}  // namespace common
