#pragma once

#include <QString>
#include <QStringList>

#include "airfields/place_text.h"
#include "common/text_file.h"

namespace airfields {

// The own places in memory, in alphabetical order (airfieldLess).
using PlaceList = QStringList;

// Every place is a place text (place_text.h); makePlaceRecord() makes one.
inline const QString PLACE_FILE = QStringLiteral("orte.dat");

// The count line, then that many places, each put at its alphabetical place.
// - missing or unreadable: ok false, empty list;
// - no count in line 1: the lines laid out like a place record are taken;
// - fewer or more lines than the count (empty lines at the end aside): the
//   counted lines there are;
// - a counted line not laid out like a place, or with control characters,
//   is left out;
// - a comma in a name (older files hold names typed with one) is taken as
//   the comma substitute, as a place is stored from now on.
// Everything but the first case loads, but as not understood: the message
// says what was wrong and the file is to be kept before it is first written
// over. A file that cannot be read adds that the list stays empty.
common::FileLoad<PlaceList> loadPlaceFile(const QString& path);

// The same places in the order of the file, as the radius search lists
// them; a file that cannot be read is only named.
common::FileLoad<PlaceList> readPlaceFile(const QString& path);

// " N" (the count as number text), then every place in list order; the old
// file is kept first when `toKeep` holds it.
QStringList placeFileLines(const PlaceList& list);
common::FileSave savePlaceFile(const QString& path, const PlaceList& list,
                               common::FilesToKeep& toKeep);

}  // namespace airfields
