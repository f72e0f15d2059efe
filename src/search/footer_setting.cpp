#include "search/footer_setting.h"

#include <QFileInfo>

namespace search {

std::optional<SettingLine> settingLineOf(const QString& text) {
    const QString line = text.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'))) {
        return std::nullopt;
    }
    SettingLine setting;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals >= 0) {
        setting.isPair = true;
        setting.key = line.left(equals).trimmed();
        setting.value = line.mid(equals + 1).trimmed();
    }
    return setting;
}

SettingsFile readSettingsFile(const QString& directory) {
    SettingsFile settings;
    settings.path = common::findFileIgnoringCase(directory, SETTINGS_FILE);
    if (!QFileInfo(settings.path).exists()) {
        return settings;
    }
    const common::FileLoad<QStringList> read = common::readTextLines(settings.path);
    settings.lines.ok = read.ok;
    settings.lines.message = read.message;
    settings.lines.understood = read.understood;
    settings.lines.seen = read.seen;
    for (qsizetype index = 0; index < read.value.size(); ++index) {
        if (std::optional<SettingLine> setting = settingLineOf(read.value[index])) {
            setting->number = index + 1;
            settings.lines.value << *setting;
        }
    }
    return settings;
}

common::FileLoad<QString> readFooterOrganisation(const QString& directory) {
    common::FileLoad<QString> result;
    // The file is optional: without it the footer names no organisation.
    const auto [path, lines] = readSettingsFile(directory);
    if (!lines.ok) {
        result.ok = false;
        result.message = lines.message;
        return result;
    }
    QStringList problems;
    for (const SettingLine& line : lines.value) {
        if (line.hasKey(ALTITUDE_KEY) || line.hasKey(AIRSPACE_CLASSES_KEY)) {
            continue;
        }
        if (!line.hasKey(ORGANISATION_KEY)) {
            problems << QStringLiteral(
                            "Zeile %1 wird nicht verstanden (erwartet wird "
                            "\"%2=Name\").")
                            .arg(line.number)
                            .arg(ORGANISATION_KEY);
            continue;
        }
        const QString& name = line.value;
        if (name.size() > ORGANISATION_MAX_LENGTH) {
            problems << QStringLiteral(
                            "Der Name der Organisation in Zeile %1 ist länger als %2 "
                            "Zeichen und wird nicht verwendet.")
                            .arg(line.number)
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
