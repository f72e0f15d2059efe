#pragma once

#include <QString>

#include "airfields/place_lists.h"
#include "common/file_backup.h"
#include "platform/dialogs.h"

namespace exchange {

inline const QString MERGE_TITLE = QStringLiteral("Flugplätze übernehmen");

// A CUP file dropped onto the main window: says what it holds and what
// would change and asks; on "Ja" asks whether its other waypoints become
// own places (when it has any), merges into the lists, writes the files and
// shows the summary. A file that cannot be read, "Nein", Escape or a failed
// write leave the lists and the files as they were (the message says why).
// True when the lists changed.
bool mergeCupFileAsked(airfields::PlaceLists& lists, const QString& dataDirectory,
                       const QString& cupPath, common::FilesToKeep& toKeep,
                       platform::Dialogs& dialogs);

// At start: when the installed default data is another than the one merged
// last (and than the one declined last), asks, and on "Ja" merges it and
// shows the summary; "Nein" is remembered for that stand of the data. True
// when the lists changed.
bool offerDefaultDataMerge(airfields::PlaceLists& lists, const QString& dataDirectory,
                           const QString& defaultDirectory, common::FilesToKeep& toKeep,
                           platform::Dialogs& dialogs);

}  // namespace exchange
