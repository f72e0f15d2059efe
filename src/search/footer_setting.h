#pragma once

#include <QString>

#include "common/text_file.h"

namespace search {

// The settings file in the data directory and its key for the organisation
// named in the footer of the search's and the map's hardcopies:
//   Organisation=Luftsportverein Musterstadt e. V.
inline const QString SETTINGS_FILE = QStringLiteral("einstellungen.ini");
inline const QString ORGANISATION_KEY = QStringLiteral("Organisation");
// The keys of the same file that the airspace on the route reads
// (airspace/airspace_files.h).
inline const QString ALTITUDE_KEY = QStringLiteral("Flughoehe");
inline const QString AIRSPACE_CLASSES_KEY = QStringLiteral("Luftraumklassen");
// What still fits on the one footer line of the search window.
inline constexpr int ORGANISATION_MAX_LENGTH = 60;

// The settings file of `directory` (its name matched without regard to
// case) and its lines; ok with no lines when there is none, since every
// setting is optional.
struct SettingsLines {
    QString path;
    common::FileLoad<QStringList> lines;
};
SettingsLines readSettingsLines(const QString& directory);

// The organisation from the settings file; empty without the file or the
// key. Blank lines and lines beginning with "#" or ";" are comments. A file
// that cannot be read, a line that is no "key=value", an unknown key and a
// name longer than ORGANISATION_MAX_LENGTH are named in the message (the
// file too); a name that is refused is not used.
common::FileLoad<QString> readFooterOrganisation(const QString& directory);

}  // namespace search
