#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "airfields/place_lists.h"
#include "common/text_file.h"
#include "routefiles/route_file.h"

namespace routefiles {

// GPX 1.1, what GPS units and other planners read and write.
inline const QString GPX_EXTENSION = QStringLiteral(".gpx");
inline const QString GPX_NAMESPACE = QStringLiteral("http://www.topografix.com/GPX/1/1");

// A point of a GPX file that has no airfield or own place by that name
// takes the nearest airfield within this distance.
inline constexpr double MATCH_RADIUS_KM = 2;

// The <type> of a destination: whether the pilot lands there.
inline const QString LANDING_TYPE = QStringLiteral("Landung");
inline const QString OVERFLIGHT_TYPE = QStringLiteral("Überflug");

// One route of GPX text: the set points of the route in order (lat/lon in
// decimal degrees from their coordinates, the name without trailing
// blanks, each destination's landing as its <type>), the description as
// the route's <desc>. A point whose position is unknown cannot go into a
// GPX file: ok false and a German message naming it.
struct GpxText {
    QByteArray text;
    bool ok = true;
    QString message;
};
GpxText gpxRouteText(const QString& routeName, const RouteFile& route);

common::FileSave writeGpxRoute(const QString& path, const QString& routeName,
                               const RouteFile& route);

struct GpxPoint {
    QString name;
    double latitude = 0;
    double longitude = 0;
    QString type;
    bool positionKnown = true;  // lat and lon present and numbers
};

struct GpxRoute {
    QString description;
    std::vector<GpxPoint> points;
};

// The first <rte> of a GPX file, or its <wpt>s when it has no route.
// Namespaces, extensions, elevations and everything else are passed over.
common::FileLoad<GpxRoute> readGpxFile(const QString& path);

// The route text for a GPX point: the airfield of that name, else the
// nearest airfield within MATCH_RADIUS_KM, else the own place of that name
// or within that distance, else a place text made from its name and
// coordinates. Nothing when the coordinates do not fit the place layout.
std::optional<QString> matchRoutePoint(const GpxPoint& point, const airfields::PlaceLists& lists);

// A GPX file as a route: at most seven points (more are cut off, and the
// message says so while ok stays true); the landing flags from the points'
// <type>, or, for a file without them, a landing at the last destination.
common::FileLoad<RouteFile> readGpxRoute(const QString& path, const airfields::PlaceLists& lists);

}  // namespace routefiles
