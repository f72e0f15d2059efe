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

// The count line, then that many places, each taken unchanged and put at its
// alphabetical place.
// - missing or unreadable: ok false, empty list;
// - no count in line 1: ok false; the lines that have the separators of a
//   place record are taken;
// - fewer lines than the count: the lines there are; ok stays true, but
//   message says that places are missing.
common::FileLoad<PlaceList> loadPlaceFile(const QString& path);

// " N" (the count as number text), then every place in list order.
common::FileSave savePlaceFile(const QString& path, const PlaceList& list);

}  // namespace airfields
