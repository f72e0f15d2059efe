#pragma once

#include <QString>

namespace common {

// A name as the messages give it: in double quotes.
inline QString quoted(const QString& text) {
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

}  // namespace common
