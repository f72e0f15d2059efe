#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "common/text_file.h"

class QIODevice;

namespace routefiles {

// GPX 1.1, what GPS units and other planners read and write; files of the
// older GPX 1.0 and files without a namespace are read alike.
inline const QString GPX_EXTENSION = QStringLiteral(".gpx");
inline const QString GPX_NAMESPACE = QStringLiteral("http://www.topografix.com/GPX/1/1");
inline const QString GPX_1_0_NAMESPACE = QStringLiteral("http://www.topografix.com/GPX/1/0");

// Element nesting beyond this is no GPX any program writes; such a file is
// refused rather than walked.
inline constexpr int MAXIMUM_ELEMENT_DEPTH = 100;

// A <rtept>, <trkpt> or <wpt> as written: the coordinates as their
// attribute texts and as numbers, and the texts that may say what it is.
struct GpxPoint {
    QString latitudeText;
    QString longitudeText;
    double latitude = 0;
    double longitude = 0;
    // Both attributes present and plain decimal numbers, as the schema
    // writes them (no exponent, no "NaN" or "INF"); the range is not
    // checked here.
    bool positionKnown = false;
    QString name;
    QString comment;      // <cmt>
    QString description;  // <desc>
    QString symbol;       // <sym>
    QString type;
};

struct GpxPointList {
    QString name;
    QString description;
    std::vector<GpxPoint> points;
};

// What a route can be made of. Only the first route and the first track
// that hold points are kept; the others are counted.
struct GpxFile {
    QString description;  // of <metadata>
    int routeCount = 0;
    int routeNumber = 0;  // from 1, of `route`; 0 when no route holds points
    GpxPointList route;
    int trackCount = 0;
    int trackNumber = 0;  // the same for `track`, its segments one after another
    GpxPointList track;
    std::vector<GpxPoint> waypoints;
};

// The description of what a route is made of (the route, else the track),
// else that of the file.
QString gpxDescription(const GpxFile& file);

// Reads GPX text. Refused (ok false, a German message naming `fileName`
// with "keine lesbare GPX-Datei"): XML that is not well-formed, anything
// after the end of the root, a root that is no <gpx> of the GPX
// namespaces, elements nested deeper than MAXIMUM_ELEMENT_DEPTH. Elements
// of other namespaces (extensions) are passed over, and the text of a
// child element inside a text element counts as part of that text.
common::FileLoad<GpxFile> parseGpx(QIODevice& device, const QString& fileName);
common::FileLoad<GpxFile> parseGpx(const QByteArray& text, const QString& fileName);

// The same for a file; only a regular file is read.
common::FileLoad<GpxFile> readGpxFile(const QString& path);

}  // namespace routefiles
