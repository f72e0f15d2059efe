#pragma once

#include <QDate>
#include <optional>

namespace earth {

// The World Magnetic Model 2025: the earth's main field as a spherical
// harmonic series of degree 12 with a linear change in time. It holds from
// 2025.0 up to (not including) 2030.0; outside that span its figures drift
// away from the real field and are not given.
inline constexpr double MAGNETIC_MODEL_EPOCH = 2025.0;
inline constexpr double MAGNETIC_MODEL_END = 2030.0;
inline constexpr int MAGNETIC_MODEL_DEGREE = 12;

// The field at a place, in nanotesla: north, east and down components.
struct MagneticField {
    double north = 0;
    double east = 0;
    double down = 0;

    // Degrees east of true north the compass points (west negative).
    double declination() const;
};

// A valid date as the model counts it: the year and the fraction of it
// that has passed at the start of the day (1 July 2027 is 2027 + 181 / 365).
double decimalYear(QDate date);

bool magneticModelCovers(double decimalYear);
// False for an invalid date, which has no decimal year.
bool magneticModelCovers(QDate date);

// The field at a latitude and longitude in degrees (north and east
// positive), a height in kilometres above the WGS 84 ellipsoid, and a
// decimal year, evaluated without a check of the model's span. Latitudes
// beyond the poles are taken at the pole.
MagneticField magneticFieldAt(double latitude, double longitude, double heightKm,
                              double decimalYear);

// The declination at the ground on a date; nothing outside the model's span.
std::optional<double> magneticDeclination(double latitude, double longitude, QDate date);

}  // namespace earth
