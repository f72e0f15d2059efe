#include "routefiles/route_file.h"

#include "airfields/airfield_record.h"
#include "common/number_text.h"
#include "planning/route.h"

namespace routefiles {

QString storedDescription(const QString& description) {
    QString text = description;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar lineBreak : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::ParagraphSeparator),
                                  QChar(QChar::LineSeparator)}) {
        text.replace(lineBreak, QLatin1Char(' '));
    }
    return airfields::toStoredText(text);
}

QStringList routeFileLines(const RouteFile& route) {
    QStringList lines;
    lines.reserve(ROUTE_FILE_LINE_COUNT);
    lines << storedDescription(route.description);
    for (int point = 1; point <= planning::POINT_COUNT; ++point) {
        lines << route.routePointText[point];
    }
    for (int flag = 1; flag <= planning::DESTINATION_COUNT; ++flag) {
        lines << common::spacedNumberText(route.landingFlags[flag]);
    }
    return lines;
}

QString readField(const QString& line) {
    qsizetype start = 0;
    while (start < line.size() && line[start] == QLatin1Char(' ')) {
        ++start;
    }
    if (start < line.size() && line[start] == QLatin1Char('"')) {
        const qsizetype end = line.indexOf(QLatin1Char('"'), start + 1);
        return line.mid(start + 1, end < 0 ? -1 : end - start - 1);
    }
    const qsizetype end = line.indexOf(QLatin1Char(','), start);
    return line.mid(start, end < 0 ? -1 : end - start);
}

int readFlag(const QString& line) {
    return common::valueOf(readField(line)) == 1 ? 1 : 0;
}

QString readPoint(const QString& line) {
    const QString field = readField(line);
    // An older place typed with a comma in its name was written as it was;
    // the field ends in the name, and the whole line is the place.
    if (!isRoutePointText(field) && airfields::hasPlaceTextShape(line) &&
        airfields::name(line).contains(QLatin1Char(','))) {
        return airfields::withStoredNameCommas(line);
    }
    return field;
}

bool isRoutePointText(const QString& text) {
    if (text.isEmpty()) {
        return true;
    }
    for (int point = 1; point <= planning::POINT_COUNT; ++point) {
        if (text == planning::placeholderText(point)) {
            return true;
        }
    }
    return airfields::hasPlaceTextShape(text);
}

common::FileLoad<RouteFile> readRouteFile(const QString& path) {
    common::FileLoad<RouteFile> result;
    const common::FileLoad<QStringList> lines = common::readTextLines(path);
    const QString file = common::displayName(path);
    if (!lines.ok) {
        result.ok = false;
        result.message = lines.message + QStringLiteral(" Die Route bleibt, wie sie ist.");
        return result;
    }
    if (lines.value.size() < ROUTE_FILE_LINE_COUNT) {
        result.ok = false;
        result.message =
            QStringLiteral(
                "Die Datei \"%1\" ist keine vollständige Routendatei: sie hat %2 statt %3 "
                "Zeilen. Die Route bleibt, wie sie ist.")
                .arg(file)
                .arg(lines.value.size())
                .arg(ROUTE_FILE_LINE_COUNT);
        return result;
    }
    RouteFile& route = result.value;
    route.description = airfields::toDisplayText(readField(lines.value[0]));
    for (int point = 1; point <= planning::POINT_COUNT; ++point) {
        const QString text = readPoint(lines.value[point]);
        if (!isRoutePointText(text)) {
            result.ok = false;
            result.message = QStringLiteral(
                                 "Die Datei \"%1\" ist fehlerhaft: Zeile %2 enthält weder einen "
                                 "Flugplatz noch einen Ort. Die Route bleibt, wie sie ist.")
                                 .arg(file)
                                 .arg(point + 1);
            return result;
        }
        route.routePointText[point] = text;
    }
    for (int flag = 1; flag <= planning::DESTINATION_COUNT; ++flag) {
        route.landingFlags[flag] = readFlag(lines.value[planning::POINT_COUNT + flag]);
    }
    return result;
}

QString readRouteDescription(const QString& path) {
    const common::FileLoad<QStringList> lines = common::readTextLines(path);
    if (!lines.ok || lines.value.isEmpty()) {
        return QString();
    }
    return airfields::toDisplayText(readField(lines.value.first()));
}

common::FileSave writeRouteFile(const QString& path, const RouteFile& route) {
    return common::writeTextLines(path, routeFileLines(route));
}

}  // namespace routefiles
