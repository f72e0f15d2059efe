#include "common/program_version.h"

// The build gives the version of its project.
#ifndef ZIRKAVO_VERSION
#error "ZIRKAVO_VERSION is set by the build"
#endif

namespace common {

QString programVersion() {
    return QStringLiteral(ZIRKAVO_VERSION);
}

}  // namespace common
