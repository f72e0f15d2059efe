#include "airspace/airspace_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "airspace/openair_reader.h"
#include "common/quoted.h"
#include "search/footer_setting.h"

namespace airspace {

namespace {

using common::quoted;

}  // namespace

bool isAirspaceFileName(const QString& name) {
    return name.size() > 4 && (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ||
                               name.endsWith(QLatin1String(".openair"), Qt::CaseInsensitive));
}

AirspaceData loadAirspaceFolder(const QString& dataDirectory) {
    AirspaceData data;
    const QString folder = common::findFileIgnoringCase(dataDirectory, AIRSPACE_FOLDER);
    if (!QFileInfo(folder).isDir()) {
        return data;
    }
    const QDir dir(folder);
    QStringList names =
        dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (!isAirspaceFileName(name)) {
            continue;
        }
        const common::FileLoad<OpenAirFile> read = readOpenAirFile(dir.filePath(name));
        if (!read.message.isEmpty()) {
            data.messages << read.message;
        }
        if (read.ok) {
            data.present = true;
            data.airspaces << read.value.airspaces;
        }
    }
    return data;
}

AirspaceImport importAirspaceFile(const QString& dataDirectory, const QString& sourcePath) {
    AirspaceImport result;
    const QString name = QFileInfo(sourcePath).fileName();
    if (!isAirspaceFileName(name)) {
        result.messages << QStringLiteral(
                               "Die Datei %1 wird nicht übernommen: im Ordner %2 werden nur "
                               "Dateien auf \".txt\" und \".openair\" gelesen.")
                               .arg(quoted(name), quoted(AIRSPACE_FOLDER));
        return result;
    }
    const common::FileLoad<OpenAirFile> read = readOpenAirFile(sourcePath);
    if (!read.ok) {
        result.messages << read.message + QStringLiteral(" Es wurde nichts kopiert.");
        return result;
    }
    if (!read.message.isEmpty()) {
        result.messages << read.message;
    }
    QFile source;
    if (!common::openRegularFile(sourcePath, source)) {
        result.messages
            << QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(quoted(name));
        return result;
    }
    const QByteArray bytes = source.readAll();
    source.close();

    const QString folder = common::findFileIgnoringCase(dataDirectory, AIRSPACE_FOLDER);
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        result.messages << QStringLiteral(
                               "Der Ordner %1 im Datenordner kann nicht angelegt werden; es "
                               "wurde nichts kopiert.")
                               .arg(quoted(AIRSPACE_FOLDER));
        return result;
    }
    const QString target = common::findFileIgnoringCase(folder, name);
    result.target = target;
    result.airspaceCount = int(read.value.airspaces.size());
    const QString sourceCanonical = QFileInfo(sourcePath).canonicalFilePath();
    if (!sourceCanonical.isEmpty() && sourceCanonical == QFileInfo(target).canonicalFilePath()) {
        result.ok = true;
        return result;
    }
    if (common::isNonRegularFile(target)) {
        result.messages << common::nonRegularFileMessage(target);
        return result;
    }
    if (QFileInfo::exists(target)) {
        QFile old;
        if (!common::openRegularFile(target, old)) {
            result.messages << QStringLiteral(
                                   "Die vorhandene Datei %1 kann nicht gelesen und daher nicht "
                                   "aufbewahrt werden; es wurde nichts kopiert.")
                                   .arg(quoted(common::displayName(target)));
            return result;
        }
        const QByteArray oldBytes = old.readAll();
        old.close();
        const QString backup = target + QStringLiteral(".bak");
        const common::FileSave kept = common::writeFileBytes(backup, oldBytes);
        if (!kept.ok) {
            result.messages << kept.message + QStringLiteral(" Es wurde nichts kopiert.");
            return result;
        }
        result.messages << QStringLiteral("Die bisherige Datei %1 ist als %2 aufbewahrt.")
                               .arg(quoted(common::displayName(target)),
                                    quoted(common::displayName(backup)));
    }
    const common::FileSave written = common::writeFileBytes(target, bytes);
    if (!written.ok) {
        result.messages << written.message;
        return result;
    }
    result.ok = true;
    return result;
}

common::FileLoad<AirspaceSettings> readAirspaceSettings(const QString& dataDirectory) {
    common::FileLoad<AirspaceSettings> result;
    const auto [path, lines] = search::readSettingsFile(dataDirectory);
    if (!lines.ok) {
        result.ok = false;
        result.message = lines.message;
        return result;
    }
    QStringList problems;
    for (const search::SettingLine& line : lines.value) {
        const QString& value = line.value;
        if (line.hasKey(search::ALTITUDE_KEY)) {
            if (const std::optional<int> altitude = parseAltitude(value)) {
                result.value.altitudeFeet = *altitude;
            } else {
                problems << QStringLiteral(
                                "Die Flughöhe %1 in Zeile %2 ist keine ganze Zahl von 0 bis %3 "
                                "ft; verwendet werden %4 ft.")
                                .arg(quoted(value))
                                .arg(line.number)
                                .arg(MAXIMUM_ALTITUDE_FEET)
                                .arg(DEFAULT_ALTITUDE_FEET);
            }
        } else if (line.hasKey(search::AIRSPACE_CLASSES_KEY)) {
            static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
            const QStringList classes = value.split(separators, Qt::SkipEmptyParts);
            if (classes.isEmpty()) {
                result.value.classes.reset();
            } else {
                result.value.classes = classes;
            }
        }
    }
    if (!problems.isEmpty()) {
        result.understood = false;
        result.message =
            QStringLiteral("In der Datei %1: ").arg(quoted(common::displayName(path))) +
            problems.join(QLatin1Char(' '));
    }
    return result;
}

std::optional<int> parseAltitude(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\d{1,5}$"));
    const QString value = text.trimmed();
    if (!form.match(value).hasMatch()) {
        return std::nullopt;
    }
    const int feet = value.toInt();
    if (feet > MAXIMUM_ALTITUDE_FEET) {
        return std::nullopt;
    }
    return feet;
}

common::FileSave saveAltitude(const QString& dataDirectory, int altitudeFeet) {
    const QString path = common::findFileIgnoringCase(dataDirectory, search::SETTINGS_FILE);
    QStringList lines;
    if (QFileInfo::exists(path) || common::isNonRegularFile(path)) {
        const common::FileLoad<QStringList> read = common::readTextLines(path);
        if (!read.ok) {
            return common::FileSave{false, read.message, QString()};
        }
        lines = read.value;
    }
    const QString setting = search::ALTITUDE_KEY + QLatin1Char('=') + QString::number(altitudeFeet);
    bool replaced = false;
    QStringList written;
    for (const QString& line : lines) {
        const std::optional<search::SettingLine> parsed = search::settingLineOf(line);
        if (parsed && parsed->hasKey(search::ALTITUDE_KEY)) {
            if (!replaced) {
                written << setting;
                replaced = true;
            }
            continue;
        }
        written << line;
    }
    if (!replaced) {
        written << setting;
    }
    return common::writeTextLines(path, written);
}

}  // namespace airspace
