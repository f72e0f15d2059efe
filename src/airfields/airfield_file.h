#pragma once

#include <QString>
#include <QStringList>

#include "airfields/airfield_store.h"
#include "common/text_file.h"

namespace airfields {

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
// A Windows-1252 file is taken into the store as its bytes, line by line,
// without making text of it.
common::FileLoad<AirfieldStore> loadAirfieldFile(const QString& path);

// While the program waits for the pilot to press START: makes memory of
// the size of the database at `path` ready in a thread of its own, so that
// the first load of that file only fills it (the system gives a large
// block its pages slowly, page by page). The next loadAirfieldFile() of
// that path takes it, waiting for it when needed.
void prepareAirfieldLoad(const QString& path);

// Writes every record, "listenende", an empty line and the trailer, keeping
// the old file first when `toKeep` holds it. The old file stays whole when
// the write fails.
common::FileSave saveAirfieldFile(const QString& path, const AirfieldStore& store,
                                  common::FilesToKeep& toKeep);

// Before a search: when the file at `path` changed on disk since the store
// was loaded from it or saved to it, it is read into the store again; read
// with faults, it joins `toKeep`, as at start. ok is false, and the message
// says why, when the file cannot be read now; the store then stays as it
// is. value tells whether the store was read again.
common::FileLoad<bool> readAgainIfChanged(const QString& path, AirfieldStore& store,
                                          common::FilesToKeep& toKeep);

}  // namespace airfields
