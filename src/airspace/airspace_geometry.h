#pragma once

#include <QList>

#include "airspace/airspace.h"

namespace airspace {

inline constexpr double METRES_PER_NAUTICAL_MILE = 1852;
// How far the polygon of an arc or circle may lie from the true curve: 50 m
// at most, 40 m by the chords, which leaves room for the earth model.
inline constexpr double ARC_TOLERANCE_METRES = 40;
// Larger radii are no airspace but a broken file.
inline constexpr double MAXIMUM_RADIUS_NM = 300;

// The point `distanceMetres` from `centre` in the direction `bearing`
// (degrees from true north), on WGS84.
GeoPoint pointAt(const GeoPoint& centre, double bearingDegrees, double distanceMetres);

// The bearing (degrees, 0-360) and distance (m) from `centre` to `point`,
// for the short distances of an arc's radius.
struct Polar {
    double bearingDegrees = 0;
    double distanceMetres = 0;
};
Polar polarOf(const GeoPoint& centre, const GeoPoint& point);

// The points of an arc around `centre` of `radiusMetres` from bearing
// `from` to bearing `to`, clockwise or not, both ends included.
QList<GeoPoint> arcPoints(const GeoPoint& centre, double radiusMetres, double fromDegrees,
                          double toDegrees, bool clockwise);
QList<GeoPoint> circlePoints(const GeoPoint& centre, double radiusMetres);
// The same points appended to an outline.
void appendArc(QList<GeoPoint>& points, const GeoPoint& centre, double radiusMetres,
               double fromDegrees, double toDegrees, bool clockwise);
void appendCircle(QList<GeoPoint>& points, const GeoPoint& centre, double radiusMetres);

// The length of the shortest line between two points on WGS84 in km
// (Andoyer-Lambert, a few metres on the distances of a route).
double geodesicKm(const GeoPoint& from, const GeoPoint& to);

// Where a leg runs through an airspace: km from the leg's start.
struct Passage {
    double entryKm = 0;
    double exitKm = 0;
    bool startsInside = false;  // the leg starts in the airspace
    bool endsInside = false;    // the leg ends in it
};

// The passages of the leg from `from` to `to` (the shortest line) through
// the polygon, in the order the leg meets them; a leg that leaves the
// airspace and comes back has two. Distances along the leg are on WGS84.
// A leg that only touches the outline may have a passage of length 0 or
// none.
QList<Passage> passagesThrough(const QList<GeoPoint>& polygon, const GeoPoint& from,
                               const GeoPoint& to);

// The box around a leg, a little wider, for passing over airspaces that
// lie elsewhere.
GeoBox legBox(const GeoPoint& from, const GeoPoint& to);

}  // namespace airspace
