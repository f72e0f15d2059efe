#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "common/file_backup.h"
#include "platform/dialogs.h"

namespace airfields {

// The coordinate boxes shared by the own destinations and the airfield
// window: four digits, latitude 4500-5600, longitude 0200-1750. A refused
// answer is explained (stop icon, the box's title) and the box comes back;
// an empty answer or cancel gives nothing. The prompts differ slightly
// between the two callers; the defaults are the own destinations' ones.
inline const QString LATITUDE_PROMPT = QStringLiteral(
    "Geben Sie nun die Nördliche Breite mit 4 Ziffern an, z.B. 5041 = 50 Grad 41 Minuten");
inline const QString LONGITUDE_PROMPT = QStringLiteral(
    "Geben Sie nun die Östliche Länge mit 4 Ziffern an, z.B. 0812 = 08 Grad 12 Minuten");
std::optional<QString> askLatitude(platform::Dialogs& dialogs,
                                   const QString& prompt = LATITUDE_PROMPT);
std::optional<QString> askLongitude(platform::Dialogs& dialogs,
                                    const QString& prompt = LONGITUDE_PROMPT);

// A name for the name field (of a place or an airfield) holding a comma is
// refused with "Bitte geben Sie keine Kommas in der Bezeichnung ein"
// (title "Achtung", exclamation icon): a record never holds one, and a route
// file's reader would end the point at it. True when it was refused.
bool refusedForComma(platform::Dialogs& dialogs, const QString& name);

// Asks name, latitude and longitude, puts the new place at its alphabetical
// place in the place list and saves "orte.dat" in the data directory (kept
// first when `toKeep` holds it). Returns whether the list changed; an empty
// answer or cancel in any box changes nothing. A failed save is reported,
// and the place stays in the list for this run.
bool addOwnDestination(platform::Dialogs& dialogs, QStringList& placeList,
                       const QString& dataDirectory, common::FilesToKeep& toKeep);

// Asks whether to remove placeList[index] (index -1: nothing selected,
// nothing happens) and on Yes removes it and saves "orte.dat". Returns
// whether the list changed.
bool deleteOwnDestination(platform::Dialogs& dialogs, QStringList& placeList,
                          const QString& dataDirectory, common::FilesToKeep& toKeep, int index);

}  // namespace airfields
