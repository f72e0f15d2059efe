/*
 * Scans back from the end, so a text of nothing but blanks becomes empty.
 */
#include "common/blanks.h"

namespace common {

QString withoutTrailingBlanks(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' ')) {
        --end;
    }
    text.truncate(end);
    return text;
}

}  // namespace common
