#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "airspace/airspace.h"
#include "common/text_file.h"

namespace airspace {

// The folder of the data directory that holds the OpenAir files.
inline const QString AIRSPACE_FOLDER = QStringLiteral("luftraum");
// The planned altitude without a setting, ft MSL.
inline constexpr int DEFAULT_ALTITUDE_FEET = 2500;
inline constexpr int MAXIMUM_ALTITUDE_FEET = 20000;

// Whether a file name is one the folder is read for: "*.txt" and
// "*.openair", in any case.
bool isAirspaceFileName(const QString& name);

// Every airspace of the folder's files, read in the order of their names.
struct AirspaceData {
    QList<Airspace> airspaces;
    // At least one file could be read: the plan then shows the block.
    bool present = false;
    // German, each naming its file: files that cannot be read (never
    // deleted or rewritten), airspaces passed over.
    QStringList messages;
};
AirspaceData loadAirspaceFolder(const QString& dataDirectory);

// "--import-airspace": the file is read as the folder is, and copied
// byte for byte into the folder under its own name; a file of that name
// there is first kept as "NAME.bak". Nothing is written when the file
// holds no readable airspace. The output says how many airspaces it has.
struct AirspaceImport {
    bool ok = false;
    int airspaceCount = 0;
    QString target;        // the path written
    QStringList messages;  // German; the reason when nothing was written
};
AirspaceImport importAirspaceFile(const QString& dataDirectory, const QString& sourcePath);

// "Flughoehe=" and "Luftraumklassen=" of "einstellungen.ini".
struct AirspaceSettings {
    int altitudeFeet = DEFAULT_ALTITUDE_FEET;
    // The classes to list; nothing for the default (all but E, F and G).
    std::optional<QStringList> classes;
};
// The settings; a value that is not understood is named in the message and
// its default used.
common::FileLoad<AirspaceSettings> readAirspaceSettings(const QString& dataDirectory);

// A planned altitude in ft MSL as typed: a whole number from 0 to
// MAXIMUM_ALTITUDE_FEET; nothing otherwise.
std::optional<int> parseAltitude(const QString& text);

// Keeps the altitude as "Flughoehe=N" in "einstellungen.ini": the line
// replaced where it is, or added; every other line stays as it is.
common::FileSave saveAltitude(const QString& dataDirectory, int altitudeFeet);

}  // namespace airspace
