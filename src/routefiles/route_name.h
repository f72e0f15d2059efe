#pragma once

#include <QString>
#include <QStringList>

namespace routefiles {

inline constexpr int ROUTE_NAME_LENGTH = 8;
inline constexpr int DESCRIPTION_LENGTH = 250;

// The characters a route name may hold, as the refusal names them.
inline const QString ROUTE_NAME_RULE = QStringLiteral(
    "Der Routenname darf nur Buchstaben (auch Umlaute), Ziffern, \"-\" und \"_\" enthalten; "
    "Gerätenamen wie \"CON\" oder \"NUL\" sind nicht erlaubt.");

// A typed route name stays a bare file name in the data directory: letters
// (umlauts too), digits, "-" and "_", nothing else, so no separator, no
// dot, no blank and no device name ("CON", "NUL" ...) can reach the file
// system.
bool isRouteName(const QString& name);

// A listed file's name up to (not including) its first dot; the whole name
// when it has none.
QString routeNameOfFile(const QString& fileName);

// The files of the directory that end in one of the extensions (".rou"),
// matched without regard to letter case, sorted as a file list shows them.
QStringList listFiles(const QString& directory, const QStringList& extensions);

}  // namespace routefiles
