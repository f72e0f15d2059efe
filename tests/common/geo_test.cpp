#include "common/geo.h"

#include <gtest/gtest.h>

namespace {

// Degrees and minutes as the place texts hold them ("5447" is 54°47').
double degrees(int whole, int minutes) {
    return whole + minutes / 60.0;
}

struct Point {
    double latitude;
    double longitude;
};

// Expected figures worked out by hand with R = 6370 km and pi = 3.141592:
// the east offset takes the longitude difference on both parallels and
// averages them, so a long diagonal leg shows at once when only one
// latitude is used.
TEST(DistanceKm, NorthEastAndStraightLineOffsetsOfLongAndShortLegs) {
    const Point flensburg{degrees(54, 47), degrees(9, 26)};
    const Point passau{degrees(48, 34), degrees(13, 26)};
    const Point aachen{degrees(50, 46), degrees(6, 5)};
    const Point goerlitz{degrees(51, 9), degrees(14, 59)};
    const Point south{degrees(47, 30), degrees(10, 0)};
    const Point north{degrees(54, 30), degrees(10, 0)};
    const Point west{degrees(50, 0), degrees(6, 0)};
    const Point east{degrees(50, 0), degrees(15, 0)};
    const Point field{degrees(50, 0), degrees(8, 0)};
    const Point minuteNorthEast{degrees(50, 1), degrees(8, 1)};
    const Point minuteNorth{degrees(50, 1), degrees(8, 0)};
    const struct {
        const char* leg;
        Point from, to;
        double north, east, distance;
    } cases[] = {
        {"diagonal south-east", flensburg, passau, -691.153149, 275.368408, 743.989540},
        {"diagonal north-west", passau, flensburg, 691.153149, -275.368408, 743.989540},
        {"diagonal east, slightly north", aachen, goerlitz, 42.618023, 623.255205, 624.710610},
        {"diagonal west, slightly south", goerlitz, aachen, -42.618023, -623.255205, 624.710610},
        {"due north", south, north, 778.242152, 0, 778.242152},
        {"due south", north, south, -778.242152, 0, 778.242152},
        {"due east", west, east, 0, 643.171526, 643.171526},
        {"due west", east, west, 0, -643.171526, 643.171526},
        {"one minute north-east", field, minuteNorthEast, 1.852958, 1.190852, 2.202630},
        {"one minute south-west", minuteNorthEast, field, -1.852958, -1.190852, 2.202630},
        {"one minute north", field, minuteNorth, 1.852958, 0, 1.852958},
        {"no distance", field, field, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const common::GroundOffset offset =
            common::distanceKm(c.from.latitude, c.from.longitude, c.to.latitude, c.to.longitude);
        EXPECT_NEAR(offset.northKm, c.north, 2e-6) << c.leg;
        EXPECT_NEAR(offset.eastKm, c.east, 2e-6) << c.leg;
        EXPECT_NEAR(offset.distanceKm, c.distance, 2e-6) << c.leg;
    }
}

}  // namespace
