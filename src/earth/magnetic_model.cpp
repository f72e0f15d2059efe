#include "earth/magnetic_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace earth {

namespace {

// The coefficients of the World Magnetic Model 2025 (WMM2025, epoch 2025.0,
// valid 2025.0 to 2030.0, coefficient file of 13 November 2024), made by the
// US National Centers for Environmental Information (NOAA NCEI) and the
// British Geological Survey for the US National Geospatial-Intelligence
// Agency and the UK Defence Geographic Centre. The model and its
// coefficients are public domain. Per row: degree n, order m, the Schmidt
// semi-normalised Gauss coefficients g and h in nT, and their yearly change
// in nT per year.
struct Coefficient {
    int n;
    int m;
    double g;
    double h;
    double gPerYear;
    double hPerYear;
};

constexpr Coefficient COEFFICIENTS[] = {
    {1, 0, -29351.8, 0.0, 12.0, 0.0},    {1, 1, -1410.8, 4545.4, 9.7, -21.5},
    {2, 0, -2556.6, 0.0, -11.6, 0.0},    {2, 1, 2951.1, -3133.6, -5.2, -27.7},
    {2, 2, 1649.3, -815.1, -8.0, -12.1}, {3, 0, 1361.0, 0.0, -1.3, 0.0},
    {3, 1, -2404.1, -56.6, -4.2, 4.0},   {3, 2, 1243.8, 237.5, 0.4, -0.3},
    {3, 3, 453.6, -549.5, -15.6, -4.1},  {4, 0, 895.0, 0.0, -1.6, 0.0},
    {4, 1, 799.5, 278.6, -2.4, -1.1},    {4, 2, 55.7, -133.9, -6.0, 4.1},
    {4, 3, -281.1, 212.0, 5.6, 1.6},     {4, 4, 12.1, -375.6, -7.0, -4.4},
    {5, 0, -233.2, 0.0, 0.6, 0.0},       {5, 1, 368.9, 45.4, 1.4, -0.5},
    {5, 2, 187.2, 220.2, 0.0, 2.2},      {5, 3, -138.7, -122.9, 0.6, 0.4},
    {5, 4, -142.0, 43.0, 2.2, 1.7},      {5, 5, 20.9, 106.1, 0.9, 1.9},
    {6, 0, 64.4, 0.0, -0.2, 0.0},        {6, 1, 63.8, -18.4, -0.4, 0.3},
    {6, 2, 76.9, 16.8, 0.9, -1.6},       {6, 3, -115.7, 48.8, 1.2, -0.4},
    {6, 4, -40.9, -59.8, -0.9, 0.9},     {6, 5, 14.9, 10.9, 0.3, 0.7},
    {6, 6, -60.7, 72.7, 0.9, 0.9},       {7, 0, 79.5, 0.0, 0.0, 0.0},
    {7, 1, -77.0, -48.9, -0.1, 0.6},     {7, 2, -8.8, -14.4, -0.1, 0.5},
    {7, 3, 59.3, -1.0, 0.5, -0.8},       {7, 4, 15.8, 23.4, -0.1, 0.0},
    {7, 5, 2.5, -7.4, -0.8, -1.0},       {7, 6, -11.1, -25.1, -0.8, 0.6},
    {7, 7, 14.2, -2.3, 0.8, -0.2},       {8, 0, 23.2, 0.0, -0.1, 0.0},
    {8, 1, 10.8, 7.1, 0.2, -0.2},        {8, 2, -17.5, -12.6, 0.0, 0.5},
    {8, 3, 2.0, 11.4, 0.5, -0.4},        {8, 4, -21.7, -9.7, -0.1, 0.4},
    {8, 5, 16.9, 12.7, 0.3, -0.5},       {8, 6, 15.0, 0.7, 0.2, -0.6},
    {8, 7, -16.8, -5.2, 0.0, 0.3},       {8, 8, 0.9, 3.9, 0.2, 0.2},
    {9, 0, 4.6, 0.0, 0.0, 0.0},          {9, 1, 7.8, -24.8, -0.1, -0.3},
    {9, 2, 3.0, 12.2, 0.1, 0.3},         {9, 3, -0.2, 8.3, 0.3, -0.3},
    {9, 4, -2.5, -3.3, -0.3, 0.3},       {9, 5, -13.1, -5.2, 0.0, 0.2},
    {9, 6, 2.4, 7.2, 0.3, -0.1},         {9, 7, 8.6, -0.6, -0.1, -0.2},
    {9, 8, -8.7, 0.8, 0.1, 0.4},         {9, 9, -12.9, 10.0, -0.1, 0.1},
    {10, 0, -1.3, 0.0, 0.1, 0.0},        {10, 1, -6.4, 3.3, 0.0, 0.0},
    {10, 2, 0.2, 0.0, 0.1, 0.0},         {10, 3, 2.0, 2.4, 0.1, -0.2},
    {10, 4, -1.0, 5.3, 0.0, 0.1},        {10, 5, -0.6, -9.1, -0.3, -0.1},
    {10, 6, -0.9, 0.4, 0.0, 0.1},        {10, 7, 1.5, -4.2, -0.1, 0.0},
    {10, 8, 0.9, -3.8, -0.1, -0.1},      {10, 9, -2.7, 0.9, 0.0, 0.2},
    {10, 10, -3.9, -9.1, 0.0, 0.0},      {11, 0, 2.9, 0.0, 0.0, 0.0},
    {11, 1, -1.5, 0.0, 0.0, 0.0},        {11, 2, -2.5, 2.9, 0.0, 0.1},
    {11, 3, 2.4, -0.6, 0.0, 0.0},        {11, 4, -0.6, 0.2, 0.0, 0.1},
    {11, 5, -0.1, 0.5, -0.1, 0.0},       {11, 6, -0.6, -0.3, 0.0, 0.0},
    {11, 7, -0.1, -1.2, 0.0, 0.1},       {11, 8, 1.1, -1.7, -0.1, 0.0},
    {11, 9, -1.0, -2.9, -0.1, 0.0},      {11, 10, -0.2, -1.8, -0.1, 0.0},
    {11, 11, 2.6, -2.3, -0.1, 0.0},      {12, 0, -2.0, 0.0, 0.0, 0.0},
    {12, 1, -0.2, -1.3, 0.0, 0.0},       {12, 2, 0.3, 0.7, 0.0, 0.0},
    {12, 3, 1.2, 1.0, 0.0, -0.1},        {12, 4, -1.3, -1.4, 0.0, 0.1},
    {12, 5, 0.6, 0.0, 0.0, 0.0},         {12, 6, 0.6, 0.6, 0.1, 0.0},
    {12, 7, 0.5, -0.1, 0.0, 0.0},        {12, 8, -0.1, 0.8, 0.0, 0.0},
    {12, 9, -0.4, 0.1, 0.0, 0.0},        {12, 10, -0.2, -1.0, -0.1, 0.0},
    {12, 11, -1.3, 0.1, 0.0, 0.0},       {12, 12, -0.7, 0.2, -0.1, -0.1},
};
static_assert(std::size(COEFFICIENTS) == 90, "degrees 1 to 12, every order");

constexpr double REFERENCE_RADIUS_KM = 6371.2;
// The WGS 84 ellipsoid.
constexpr double SEMI_MAJOR_AXIS_KM = 6378.137;
constexpr double FLATTENING = 1 / 298.257223563;
constexpr double ECCENTRICITY_SQUARED = FLATTENING * (2 - FLATTENING);
// Close to the poles the east component divides by the cosine of the
// latitude; the pole itself is taken a hair beside it.
constexpr double POLE_LIMIT_DEGREES = 90 - 1e-7;

constexpr int SIZE = MAGNETIC_MODEL_DEGREE + 1;
using Table = std::array<std::array<double, SIZE>, SIZE>;

// Schmidt semi-normalised associated Legendre functions of cos(theta) and
// their derivatives by theta, theta being the geocentric colatitude.
void legendre(double cosTheta, double sinTheta, Table& p, Table& dp) {
    p = {};
    dp = {};
    p[0][0] = 1;
    for (int n = 1; n < SIZE; ++n) {
        if (n == 1) {
            p[1][1] = sinTheta;
            dp[1][1] = cosTheta;
        } else {
            const double k = std::sqrt((2.0 * n - 1) / (2.0 * n));
            p[n][n] = k * sinTheta * p[n - 1][n - 1];
            dp[n][n] = k * (cosTheta * p[n - 1][n - 1] + sinTheta * dp[n - 1][n - 1]);
        }
        for (int m = 0; m < n; ++m) {
            const double before = n >= 2 ? p[n - 2][m] : 0;
            const double dBefore = n >= 2 ? dp[n - 2][m] : 0;
            const double k = std::sqrt(double((n - 1) * (n - 1) - m * m));
            const double norm = std::sqrt(double(n * n - m * m));
            p[n][m] = ((2.0 * n - 1) * cosTheta * p[n - 1][m] - k * before) / norm;
            dp[n][m] =
                ((2.0 * n - 1) * (cosTheta * dp[n - 1][m] - sinTheta * p[n - 1][m]) - k * dBefore) /
                norm;
        }
    }
}

}  // namespace

double MagneticField::declination() const {
    return std::atan2(east, north) * 180 / std::numbers::pi;
}

double decimalYear(QDate date) {
    return date.year() + double(date.dayOfYear() - 1) / date.daysInYear();
}

bool magneticModelCovers(double year) {
    return year >= MAGNETIC_MODEL_EPOCH && year < MAGNETIC_MODEL_END;
}

bool magneticModelCovers(QDate date) {
    return date.isValid() && magneticModelCovers(decimalYear(date));
}

MagneticField magneticFieldAt(double latitude, double longitude, double heightKm, double year) {
    const double phi =
        std::clamp(latitude, -POLE_LIMIT_DEGREES, POLE_LIMIT_DEGREES) * std::numbers::pi / 180;
    const double lambda = longitude * std::numbers::pi / 180;

    // From the ellipsoid to a sphere: geocentric radius and latitude.
    const double curvature =
        SEMI_MAJOR_AXIS_KM / std::sqrt(1 - ECCENTRICITY_SQUARED * std::sin(phi) * std::sin(phi));
    const double axial = (curvature + heightKm) * std::cos(phi);
    const double polar = (curvature * (1 - ECCENTRICITY_SQUARED) + heightKm) * std::sin(phi);
    const double radius = std::hypot(axial, polar);
    const double phiGeocentric = std::asin(polar / radius);

    Table p;
    Table dp;
    legendre(std::sin(phiGeocentric), std::cos(phiGeocentric), p, dp);

    const double years = year - MAGNETIC_MODEL_EPOCH;
    double north = 0;
    double east = 0;
    double down = 0;
    for (const Coefficient& c : COEFFICIENTS) {
        const double ratio = std::pow(REFERENCE_RADIUS_KM / radius, c.n + 2);
        const double g = c.g + years * c.gPerYear;
        const double h = c.h + years * c.hPerYear;
        const double cosM = std::cos(c.m * lambda);
        const double sinM = std::sin(c.m * lambda);
        // The north component is minus the derivative by latitude, which is
        // the derivative by colatitude.
        north += ratio * (g * cosM + h * sinM) * dp[c.n][c.m];
        east += ratio * c.m * (g * sinM - h * cosM) * p[c.n][c.m];
        down -= (c.n + 1) * ratio * (g * cosM + h * sinM) * p[c.n][c.m];
    }
    east /= std::cos(phiGeocentric);

    // Back from the sphere's directions to those of the ellipsoid.
    const double tilt = phiGeocentric - phi;
    MagneticField field;
    field.north = north * std::cos(tilt) - down * std::sin(tilt);
    field.east = east;
    field.down = north * std::sin(tilt) + down * std::cos(tilt);
    return field;
}

std::optional<double> magneticDeclination(double latitude, double longitude, QDate date) {
    if (!magneticModelCovers(date)) {
        return std::nullopt;
    }
    return magneticFieldAt(latitude, longitude, 0, decimalYear(date)).declination();
}

}  // namespace earth
