#pragma once

#include <QString>

#include "airspace/airspace_files.h"
#include "airspace/airspace_state.h"
#include "platform/dialogs.h"

namespace airspace {

// "1 Luftraum aus "a.txt" gelesen, im Datenordner unter "luftraum/a.txt"."
QString importSummary(const AirspaceImport& imported, const QString& sourcePath);

// The title of the airspace's messages.
inline const QString AIRSPACE_TITLE = QStringLiteral("Lufträume");

// Reads the folder and the settings into `state`, as at start. Returns what
// could not be read as the text of one message; empty when all was read.
QString loadAirspace(AirspaceState& state, const QString& dataDirectory);

// The overview's "Flughöhe" as typed. A whole number of ft MSL from 0 to
// MAXIMUM_ALTITUDE_FEET is taken and kept in "einstellungen.ini"; anything
// else is refused with a message and changes nothing. True when the
// altitude changed.
bool enterAltitude(AirspaceSettings& settings, const QString& dataDirectory, const QString& typed,
                   platform::Dialogs& dialogs);

// An OpenAir file dropped on the main window: asked first ("Nein" is the
// safe answer), then checked and copied into the folder as
// importAirspaceFile() does, the count and what was passed over shown, and
// the folder read again into `state`. True when the file was imported.
bool importAirspaceFileAsked(AirspaceState& state, const QString& dataDirectory,
                             const QString& path, platform::Dialogs& dialogs);

}  // namespace airspace
