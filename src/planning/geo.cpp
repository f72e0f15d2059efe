/*
 * Turns place texts into decimal degrees, and two coordinates into north, east and straight-line
 * kilometres on a locally flat globe.
 */
#include "planning/geo.h"

#include <cmath>

#include "common/number_text.h"

namespace planning {

GroundOffset distanceKm(double lat1, double lon1, double lat2, double lon2) {
    constexpr double circumference = 2 * PI_APPROX * EARTH_RADIUS_KM;
    GroundOffset offset;
    offset.northKm = lat2 * circumference / 360 - lat1 * circumference / 360;
    const double longitudeDifference = std::fabs(lon1 - lon2);
    // A degree of longitude shrinks with the cosine of the latitude, so the gap is measured at
    // both latitudes and averaged.
    const double east1 = longitudeDifference * 2 * PI_APPROX *
                         (EARTH_RADIUS_KM * std::cos(lat1 * PI_APPROX / 180)) / 360;
    const double east2 = longitudeDifference * 2 * PI_APPROX *
                         (EARTH_RADIUS_KM * std::cos(lat2 * PI_APPROX / 180)) / 360;
    offset.eastKm = (east1 + east2) / 2;
    // Negative means the second point lies west of the first.
    if (lon1 > lon2) {
        offset.eastKm = -offset.eastKm;
    }
    offset.distanceKm = std::sqrt(offset.northKm * offset.northKm + offset.eastKm * offset.eastKm);
    return offset;
}

double degreesOf(const QString& fourDigits) {
    // Degrees, then minutes: "4830" gives 48 + 30 / 60 = 48.5.
    return common::valueOf(fourDigits.mid(0, 2)) + common::valueOf(fourDigits.mid(2, 2)) / 60;
}

double latitudeOfPlace(const QString& placeText) {
    return degreesOf(placeText.mid(21, 4));
}

double longitudeOfPlace(const QString& placeText) {
    return degreesOf(placeText.mid(27, 4));
}

}  // namespace planning
