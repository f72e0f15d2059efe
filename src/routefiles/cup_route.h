#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "airfields/place_lists.h"
#include "common/text_file.h"
#include "exchange/cup_file.h"
#include "routefiles/gpx_point_match.h"
#include "routefiles/route_file.h"

namespace routefiles {

// A waypoint of a task matched as a GPX point is (see PointMatcher):
// within MATCH_RADIUS_KM the airfield with its ICAO code, else the one of
// its name, the own place of its name, the nearest airfield, the nearest
// own place; a waypoint named like an airfield farther away keeps its own
// coordinates, and the namesake is told. No text when the waypoint lies
// where a place text cannot say (south, west).
struct TaskPointMatch {
    std::optional<QString> text;
    std::optional<FarNamesake> farNamesake;
};
TaskPointMatch matchTaskPoint(const exchange::CupWaypoint& point, const PointMatcher& matcher);

// The first task of a CUP file as a route: its name as the description,
// its points (one that repeats the point before it, as take-off and start
// usually do, counted once) matched to the lists, at most seven (more are
// cut off and the message says so while ok stays true), landing at the
// last destination. A file that cannot be read, holds no task, or a point
// that cannot be placed gives ok false and a German message naming the
// file.
common::FileLoad<RouteFile> readCupRoute(const QString& path, const airfields::PlaceLists& lists);

// The name of the first task, for the load window's preview; empty when
// there is none.
QString cupTaskDescription(const QString& path);

}  // namespace routefiles
