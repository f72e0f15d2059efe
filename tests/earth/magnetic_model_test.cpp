#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "earth/magnetic_model.h"

namespace {

// The test values published with the model (WMM2025 test values, NOAA NCEI,
// February 2025): date, height in km, latitude, longitude, the north, east
// and down components in nT, rounded to 0.1, and the declination in
// degrees, rounded to 0.01.
struct PublishedValue {
    double year;
    double heightKm;
    double latitude;
    double longitude;
    double north;
    double east;
    double down;
    double declination;
};

constexpr PublishedValue PUBLISHED[] = {
    {2025.0, 0, 80, 0, 6521.6, 145.9, 54791.5, 1.28},
    {2025.0, 0, 0, 120, 39677.8, -109.6, -10580.2, -0.16},
    {2025.0, 0, -80, 240, 6117.5, 15751.9, -52022.5, 68.78},
    {2025.0, 100, 80, 0, 6216.0, 92.4, 52598.8, 0.85},
    {2025.0, 100, 0, 120, 37688.6, -96.2, -10152.1, -0.15},
    {2025.0, 100, -80, 240, 5907.6, 14780.3, -49540.7, 68.21},
    {2027.5, 0, 80, 0, 6500.8, 294.5, 54869.4, 2.59},
    {2027.5, 0, 0, 120, 39701.6, -167.4, -10381.8, -0.24},
    {2027.5, 0, -80, 240, 6200.7, 15730.3, -51783.7, 68.49},
    {2027.5, 100, 80, 0, 6196.7, 233.8, 52670.5, 2.16},
    {2027.5, 100, 0, 120, 37711.5, -148.7, -9969.8, -0.23},
    {2027.5, 100, -80, 240, 5984.0, 14760.1, -49317.7, 67.93},
};

TEST(MagneticModel, GivesThePublishedTestValues) {
    for (const PublishedValue& v : PUBLISHED) {
        const earth::MagneticField field =
            earth::magneticFieldAt(v.latitude, v.longitude, v.heightKm, v.year);
        SCOPED_TRACE(testing::Message()
                     << v.year << " " << v.heightKm << " km " << v.latitude << "/" << v.longitude);
        // Half a unit of the published rounding, and a little for the sums.
        EXPECT_NEAR(field.north, v.north, 0.06);
        EXPECT_NEAR(field.east, v.east, 0.06);
        EXPECT_NEAR(field.down, v.down, 0.06);
        EXPECT_NEAR(field.declination(), v.declination, 0.006);
    }
}

TEST(MagneticModel, DecimalYearCountsDaysFromTheFirstOfJanuary) {
    EXPECT_DOUBLE_EQ(earth::decimalYear(QDate(2025, 1, 1)), 2025.0);
    EXPECT_DOUBLE_EQ(earth::decimalYear(QDate(2027, 7, 2)), 2027 + 182.0 / 365);
    EXPECT_DOUBLE_EQ(earth::decimalYear(QDate(2028, 12, 31)), 2028 + 365.0 / 366);
}

TEST(MagneticModel, DeclinationOnlyWithinTheModelsSpan) {
    EXPECT_FALSE(earth::magneticDeclination(51, 10, QDate(2024, 12, 31)).has_value());
    EXPECT_TRUE(earth::magneticDeclination(51, 10, QDate(2025, 1, 1)).has_value());
    EXPECT_TRUE(earth::magneticDeclination(51, 10, QDate(2029, 12, 31)).has_value());
    EXPECT_FALSE(earth::magneticDeclination(51, 10, QDate(2030, 1, 1)).has_value());
}

// An invalid date has no year to divide by the length of: it is refused
// before any decimal year is formed, so no division by zero happens.
TEST(MagneticModel, AnInvalidDateGivesNoDeclinationAndDividesByNothing) {
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_FALSE(earth::magneticModelCovers(QDate()));
    EXPECT_FALSE(earth::magneticDeclination(51, 10, QDate()).has_value());
    EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO));
    EXPECT_TRUE(earth::magneticModelCovers(QDate(2027, 7, 1)));
}

TEST(MagneticModel, StaysFiniteAtAndBeyondThePoles) {
    for (const double latitude : {90.0, -90.0, 100.65}) {
        const earth::MagneticField field = earth::magneticFieldAt(latitude, 0, 0, 2026);
        EXPECT_TRUE(std::isfinite(field.declination())) << latitude;
    }
}

}  // namespace
