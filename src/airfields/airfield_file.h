#pragma once

#include <QString>
#include <QStringList>

#include "common/text_file.h"

namespace airfields {

// The airfield database in memory, in alphabetical order (airfieldLess).
using AirfieldList = QStringList;

inline const QString AIRFIELD_FILE = QStringLiteral("flughafn.dat");

// The explanation written after the records for users who edit the file by
// hand; it is never read back.
const QStringList& airfieldFileTrailer();

// Reads the records up to the line "listenende" (or up to the end of a file
// that lacks it), each brought to full length and put at its alphabetical
// place. Empty lines are skipped. Fails with a message naming the file when
// it is missing or unreadable. Lines longer than a record or with control
// characters are left out, and they, characters replaced by "?" and a
// missing "listenende" make the load not understood (message, and the file
// is to be kept before it is first written over).
common::FileLoad<AirfieldList> loadAirfieldFile(const QString& path);

// Writes every record, "listenende", an empty line and the trailer, keeping
// the old file first when `toKeep` holds it. The old file stays whole when
// the write fails.
common::FileSave saveAirfieldFile(const QString& path, const AirfieldList& list,
                                  common::FilesToKeep& toKeep);

}  // namespace airfields
