#pragma once

#include <QString>
#include <QStringList>

#include "common/text_file.h"

namespace airfields {

// The own places in memory, in alphabetical order (airfieldLess).
using PlaceList = QStringList;

inline const QString PLACE_FILE = QStringLiteral("orte.dat");
inline constexpr int PLACE_RECORD_LENGTH = 32;

// "Heimatort            5041N 0812E": the name blank-padded (or cut) to 20,
// a blank, latitude + "N", a blank, longitude + "E".
QString makePlaceRecord(const QString& name, const QString& latitude4, const QString& longitude4);

// The count line, then that many places, each put at its alphabetical place.
// - missing or unreadable: ok false, empty list;
// - no count in line 1: the lines laid out like a place record are taken;
// - fewer or more lines than the count (empty lines at the end aside): the
//   counted lines there are;
// - a counted line not laid out like a place, or with control characters,
//   is left out.
// Everything but the first case loads, but as not understood: the message
// says what was wrong and the file is kept before it is first written over.
common::FileLoad<PlaceList> loadPlaceFile(const QString& path);

// " N" (the count as number text), then every place in list order.
common::FileSave savePlaceFile(const QString& path, const PlaceList& list);

}  // namespace airfields
