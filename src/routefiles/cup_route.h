#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "airfields/place_lists.h"
#include "common/text_file.h"
#include "exchange/cup_file.h"
#include "routefiles/route_file.h"

namespace routefiles {

// A point of a task within this distance of an airfield or own place is
// that airfield or place.
inline constexpr double TASK_MATCH_KM = 2;

// The route text for a waypoint of a task: within TASK_MATCH_KM the
// airfield with its ICAO code, else the one of its name, else the nearest
// airfield; then the own place of its name, else the nearest own place;
// otherwise a place text of its name and coordinates. Nothing when the
// waypoint lies where a place text cannot say (south, west).
std::optional<QString> matchTaskPoint(const exchange::CupWaypoint& point,
                                      const airfields::PlaceLists& lists);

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
