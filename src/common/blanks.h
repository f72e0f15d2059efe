#pragma once

#include <QString>

namespace common {

// The text without the blanks (' ') that end it, as a fixed-width field
// is filled; a tab or other white space stays.
QString withoutTrailingBlanks(QString text);

}  // namespace common
