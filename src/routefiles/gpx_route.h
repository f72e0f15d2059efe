#pragma once

#include <QByteArray>
#include <QString>

#include "common/text_file.h"
#include "routefiles/gpx_file.h"
#include "routefiles/gpx_point_match.h"
#include "routefiles/route_file.h"

namespace routefiles {

// One route of GPX text: the set points of the route in order, each with
// its coordinates, name and this program's marks (gpx_marks.h): what it is
// and, for a destination, the landing in <type>; for an airfield "Airport"
// in <sym>, the location indicator and frequency in <cmt> and the
// elevation in <ele>. The description is the route's <desc>. A point
// whose position is unknown cannot go into a GPX file: ok false and a
// German message naming it.
struct GpxText {
    QByteArray text;
    bool ok = true;
    QString message;
};
GpxText gpxRouteText(const QString& routeName, const RouteFile& route);

// Written through a safe write; a folder, named pipe or device of that
// name is left as it is and refused.
common::FileSave writeGpxRoute(const QString& path, const QString& routeName,
                               const RouteFile& route);

// A route is a start and at least one destination.
inline constexpr int MINIMUM_ROUTE_POINTS = 2;

// A GPX file as a route. Its points are the first route that holds any,
// else the first track with points (its first and last point and the
// turning points between them, track_turning_points.h), else its
// waypoints. Every point of those must have coordinates the schema allows
// and a place text can hold, or nothing is loaded. Consecutive points on
// the same minute (as given, or once matched to a record) become one that
// lands when any of them does. At most seven points are taken; each is
// matched (gpx_point_match.h). The landing flags come from the points'
// <type>; a file without any lands at its last destination. What the user
// should know (several routes, a track, merged or cut points, names that
// belong to records farther away, replaced characters) is in the message
// while ok stays true; a file that leaves fewer than two points is
// refused.
common::FileLoad<RouteFile> gpxRouteOf(const GpxFile& file, const QString& fileName,
                                       const airfields::PlaceLists& lists);
common::FileLoad<RouteFile> gpxRouteOf(const GpxFile& file, const QString& fileName,
                                       const PointMatcher& matcher);

common::FileLoad<RouteFile> readGpxRoute(const QString& path, const airfields::PlaceLists& lists);

}  // namespace routefiles
