#include "common/geo.h"

#include <cmath>

namespace common {

GroundOffset distanceKm(double lat1, double lon1, double lat2, double lon2) {
    GroundOffset offset;
    offset.northKm = northOffsetKm(lat1, lat2);
    const double longitudeDifference = std::fabs(lon1 - lon2);
    const double east1 = longitudeDifference * 2 * PI_APPROX *
                         (EARTH_RADIUS_KM * std::cos(lat1 * PI_APPROX / 180)) / 360;
    const double east2 = longitudeDifference * 2 * PI_APPROX *
                         (EARTH_RADIUS_KM * std::cos(lat2 * PI_APPROX / 180)) / 360;
    offset.eastKm = (east1 + east2) / 2;
    if (lon1 > lon2) {
        offset.eastKm = -offset.eastKm;
    }
    offset.distanceKm = std::sqrt(offset.northKm * offset.northKm + offset.eastKm * offset.eastKm);
    return offset;
}

}  // namespace common
