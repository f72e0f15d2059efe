#include "search/footer_setting.h"

#include <QFileInfo>

namespace search {

SettingsLines readSettingsLines(const QString& directory) {
    SettingsLines settings;
    settings.path = common::findFileIgnoringCase(directory, SETTINGS_FILE);
    if (QFileInfo(settings.path).exists()) {
        settings.lines = common::readTextLines(settings.path);
    }
    return settings;
}

common::FileLoad<QString> readFooterOrganisation(const QString& directory) {
    common::FileLoad<QString> result;
    // The file is optional: without it the footer names no organisation.
    const auto [path, lines] = readSettingsLines(directory);
    if (!lines.ok) {
        result.ok = false;
        result.message = lines.message;
        return result;
    }
    QStringList problems;
    for (qsizetype index = 0; index < lines.value.size(); ++index) {
        const QString line = lines.value[index].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed();
        if (equals >= 0 && (key.compare(ALTITUDE_KEY, Qt::CaseInsensitive) == 0 ||
                            key.compare(AIRSPACE_CLASSES_KEY, Qt::CaseInsensitive) == 0)) {
            continue;
        }
        if (equals < 0 || key.compare(ORGANISATION_KEY, Qt::CaseInsensitive) != 0) {
            problems << QStringLiteral(
                            "Zeile %1 wird nicht verstanden (erwartet wird "
                            "\"%2=Name\").")
                            .arg(index + 1)
                            .arg(ORGANISATION_KEY);
            continue;
        }
        const QString name = line.mid(equals + 1).trimmed();
        if (name.size() > ORGANISATION_MAX_LENGTH) {
            problems << QStringLiteral(
                            "Der Name der Organisation in Zeile %1 ist länger als %2 "
                            "Zeichen und wird nicht verwendet.")
                            .arg(index + 1)
                            .arg(ORGANISATION_MAX_LENGTH);
            result.value.clear();
            continue;
        }
        result.value = name;
    }
    if (!problems.isEmpty()) {
        result.understood = false;
        result.message = QStringLiteral("In der Datei \"%1\": ").arg(common::displayName(path)) +
                         problems.join(QLatin1Char(' '));
    }
    return result;
}

}  // namespace search
