#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "routefiles/gpx_point_match.h"

namespace routefiles {

// The airfield database and the own places as one GPX 1.1 file of
// waypoints for a GPS unit or another planner: every record whose position
// is known as a <wpt> with this program's marks (gpx_marks.h): name,
// coordinates, elevation, symbol, type, location indicator and frequency.
struct GpxDirectory {
    QByteArray text;
    int airfields = 0;
    int places = 0;
    int withoutPosition = 0;  // left out
};
GpxDirectory gpxDirectoryText(const airfields::PlaceLists& lists);

// The same file written to `device` as it is made, one record after
// another, never whole in memory (`text` stays empty); ok false when a
// write failed.
struct GpxDirectoryWrite {
    GpxDirectory counts;
    bool ok = true;
};
GpxDirectoryWrite writeGpxDirectory(QIODevice& device, const airfields::PlaceLists& lists);

// What the file holds, for the user: "In die Datei \"x.gpx\" wurden 2024
// Flugplätze und 687 eigene Orte geschrieben." and those left out.
QString gpxDirectorySummary(const GpxDirectory& directory, const QString& fileName);

}  // namespace routefiles
