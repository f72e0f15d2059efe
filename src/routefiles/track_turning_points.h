#pragma once

#include <cstddef>
#include <vector>

#include "routefiles/gpx_file.h"

namespace routefiles {

// A route made of a track holds its first and last point and at most this
// many between them.
inline constexpr int MAXIMUM_TURNING_POINTS = 5;

// A point closer than this to the line through its neighbours is no
// turning point worth a leg.
inline constexpr double MINIMUM_TURN_KM = 1;

// The positions in `points` that stand for the track, ascending: the first
// and the last, and between them up to `maximumTurns` turning points, each
// time the one that strays farthest from the legs chosen so far, as long
// as it strays at least `minimumKm` (Douglas-Peucker, ordered by distance
// and without recursion). The points' coordinates are known.
std::vector<std::size_t> turningPoints(const std::vector<GpxPoint>& points,
                                       int maximumTurns = MAXIMUM_TURNING_POINTS,
                                       double minimumKm = MINIMUM_TURN_KM);

}  // namespace routefiles
