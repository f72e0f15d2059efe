#pragma once

#include <QString>

namespace common {

// The flat-earth figures the leg computation, the radius search and the map
// share. The rounded value of pi is part of the method: the printed
// distances and courses depend on it, so it must not be "improved".
inline constexpr double EARTH_RADIUS_KM = 6370;
inline constexpr double PI_APPROX = 3.141592;

// How far B lies from A: towards north and east and in a straight line.
struct GroundOffset {
    double northKm = 0;  // dN
    double eastKm = 0;   // dE, negative when B lies west of A
    double distanceKm = 0;
};

// From A (lat1, lon1) to B (lat2, lon2), decimal degrees north and east.
// The east offset is the mean of the two parallels' lengths of the
// longitude difference.
GroundOffset distanceKm(double lat1, double lon1, double lat2, double lon2);

// dN of distanceKm(), computed as it computes it.
inline double northOffsetKm(double lat1, double lat2) {
    constexpr double circumference = 2 * PI_APPROX * EARTH_RADIUS_KM;
    return lat2 * circumference / 360 - lat1 * circumference / 360;
}

// Whether B lies certainly `limitKm` or farther from A, told from the
// latitudes alone: the distance is never shorter than the north offset.
// The small allowance covers the rounding of distanceKm(), so that a place
// this lets pass is decided by distanceKm() as without it.
inline bool certainlyNotCloser(double lat1, double lat2, double limitKm) {
    const double north = northOffsetKm(lat1, lat2);
    const double allowance = limitKm * 1e-9 + 1e-9;
    return north > limitKm + allowance || north < -(limitKm + allowance);
}

}  // namespace common
