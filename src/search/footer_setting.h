#pragma once

#include <QString>
#include <optional>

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

// One line of the settings file that is no comment (blank lines and lines
// beginning with "#" or ";" are comments): its number from 1, and where it
// is a "key=value" pair, the key and the value, both without blanks around.
struct SettingLine {
    qsizetype number = 0;
    bool isPair = false;
    QString key;
    QString value;

    bool hasKey(const QString& name) const {
        return isPair && key.compare(name, Qt::CaseInsensitive) == 0;
    }
};

// A line of the settings file as a setting (its number left 0); none for a
// comment.
std::optional<SettingLine> settingLineOf(const QString& text);

// The settings file of `directory` (its name matched without regard to
// case) and its lines that are no comment; ok with no lines when there is
// none, since every setting is optional.
struct SettingsFile {
    QString path;
    common::FileLoad<QList<SettingLine>> lines;
};
SettingsFile readSettingsFile(const QString& directory);

// The organisation from the settings file; empty without the file or the
// key. Blank lines and lines beginning with "#" or ";" are comments. A file
// that cannot be read, a line that is no "key=value", an unknown key and a
// name longer than ORGANISATION_MAX_LENGTH are named in the message (the
// file too); a name that is refused is not used.
common::FileLoad<QString> readFooterOrganisation(const QString& directory);

}  // namespace search
