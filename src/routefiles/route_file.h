#pragma once

#include <QString>
#include <QStringList>

#include "common/one_based.h"
#include "common/text_file.h"

namespace routefiles {

inline const QString ROUTE_EXTENSION = QStringLiteral(".rou");
inline constexpr int ROUTE_FILE_LINE_COUNT = 14;

// What a route file holds: the description as the user sees it (with
// commas), the seven route point texts (START, Ziel1 … Ziel6) and the six
// landing flags of the destinations.
struct RouteFile {
    QString description;
    common::OneBased<QString, 7> routePointText;
    common::OneBased<int, 6> landingFlags;
};

// The description as line 1 keeps it: every comma as the comma substitute
// and every line break as a blank, so that the file keeps its 14 lines.
QString storedDescription(const QString& description);

// The 14 lines: description, the seven points as they are (an empty point
// stays empty), the six flags as " 1 " or " 0 ".
QStringList routeFileLines(const RouteFile& route);

// One field as delimited text input reads it from a line: leading blanks
// skipped; a field that begins with a double quote runs to the next one,
// any other field to the first comma or the end of the line.
QString readField(const QString& line);

// The flag of a numeric field: the leading number after leading blanks, 0
// for an empty line; anything but 1 counts as "no landing".
int readFlag(const QString& line);

// A route point line as the loader reads it: its field, or, where that ends
// at a comma in the name of an airfield record or place text, the whole line
// with each comma of the name as the comma substitute.
QString readPoint(const QString& line);

// A route point as a route file may hold it: empty, a placeholder, or the
// name-and-coordinates layout shared by airfield records and place texts.
bool isRoutePointText(const QString& text);

// Reads a route file. A file that cannot be read, has fewer than 14 lines or
// holds a point that is neither an airfield record nor a place text gives
// ok false and a German message naming the file. The description comes back
// with its commas.
common::FileLoad<RouteFile> readRouteFile(const QString& path);

// The description of a route file as the load window previews it; empty
// when the file cannot be read.
QString readRouteDescription(const QString& path);

common::FileSave writeRouteFile(const QString& path, const RouteFile& route);

}  // namespace routefiles
