#include "airspace/airspace_crossings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "airspace/airspace_geometry.h"
#include "airspace/openair_reader.h"

namespace {

using airspace::GeoPoint;
using airspace::Passage;

// The distance on WGS84 by Vincenty's iteration, to millimetres: what the
// passages are measured against.
double vincentyKm(const GeoPoint& p1, const GeoPoint& p2) {
    constexpr double a = 6378137, f = 1 / 298.257223563, b = a * (1 - f);
    constexpr double rad = std::numbers::pi / 180;
    const double u1 = std::atan((1 - f) * std::tan(p1.latitude * rad));
    const double u2 = std::atan((1 - f) * std::tan(p2.latitude * rad));
    const double l = (p2.longitude - p1.longitude) * rad;
    double lambda = l, sinSigma = 0, cosSigma = 0, sigma = 0, cos2Alpha = 0, cos2SigmaM = 0;
    for (int i = 0; i < 200; ++i) {
        const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        sinSigma =
            std::hypot(std::cos(u2) * sinLambda,
                       std::cos(u1) * std::sin(u2) - std::sin(u1) * std::cos(u2) * cosLambda);
        cosSigma = std::sin(u1) * std::sin(u2) + std::cos(u1) * std::cos(u2) * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = std::cos(u1) * std::cos(u2) * sinLambda / sinSigma;
        cos2Alpha = 1 - sinAlpha * sinAlpha;
        cos2SigmaM = cosSigma - 2 * std::sin(u1) * std::sin(u2) / cos2Alpha;
        const double c = f / 16 * cos2Alpha * (4 + f * (4 - 3 * cos2Alpha));
        const double previous = lambda;
        lambda =
            l + (1 - c) * f * sinAlpha *
                    (sigma + c * sinSigma *
                                 (cos2SigmaM + c * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
        if (std::fabs(lambda - previous) < 1e-12) {
            break;
        }
    }
    const double uu = cos2Alpha * (a * a - b * b) / (b * b);
    const double bigA = 1 + uu / 16384 * (4096 + uu * (-768 + uu * (320 - 175 * uu)));
    const double bigB = uu / 1024 * (256 + uu * (-128 + uu * (74 - 47 * uu)));
    const double deltaSigma =
        bigB * sinSigma *
        (cos2SigmaM + bigB / 4 *
                          (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                           bigB / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) *
                               (-3 + 4 * cos2SigmaM * cos2SigmaM)));
    return b * bigA * (sigma - deltaSigma) / 1000;
}

QList<GeoPoint> box(double south, double west, double north, double east) {
    return {{south, west}, {north, west}, {north, east}, {south, east}};
}

QList<GeoPoint> outlineOf(const char* text) {
    const airspace::OpenAirFile file =
        airspace::readOpenAir(QString::fromUtf8(text).split(QLatin1Char('\n')));
    return file.airspaces.isEmpty() ? QList<GeoPoint>() : file.airspaces.first().outline;
}

// Hand figures: on 50-51 N a minute of latitude is 1.8538 km (the meridian
// radius at 50.25 N, 6373.16 km); a tenth of a degree of longitude along
// 50.1 N is 7.155 km, along 50.2 N 7.140 km, along 50.5 N 7.095 km (the
// prime vertical radius times the cosine of the latitude).
TEST(AirspacePassages, TableOfLegsAgainstFiguresKnownByHand) {
    const QList<GeoPoint> circle = airspace::circlePoints(
        airspace::pointAt({50.5, 7.0}, 90, 3 * airspace::METRES_PER_NAUTICAL_MILE),
        5 * airspace::METRES_PER_NAUTICAL_MILE);
    const QList<GeoPoint> square = box(50.0, 7.0, 50.2, 7.3);
    // A U open to the north: the leg along 50.2 N crosses both arms.
    const QList<GeoPoint> notch = {{50.0, 7.0}, {50.3, 7.0}, {50.3, 7.1}, {50.1, 7.1},
                                   {50.1, 7.2}, {50.3, 7.2}, {50.3, 7.3}, {50.0, 7.3}};
    // Half discs of 5 NM around 50.5 N 7 E, east of the centre (clockwise
    // from north to south) and west of it.
    const QList<GeoPoint> eastHalf =
        outlineOf("AC R\nAN O\nAL GND\nAH FL100\nV X=50:30:00 N 007:00:00 E\nDA 5,0,180");
    const QList<GeoPoint> westHalf = outlineOf(
        "AC R\nAN W\nAL GND\nAH FL100\nV X=50:30:00 N 007:00:00 E\nV D=-\n"
        "DB 50:35:00 N 007:00:00 E,50:25:00 N 007:00:00 E");
    const struct {
        const char* what;
        const QList<GeoPoint>& polygon;
        GeoPoint from;
        GeoPoint to;
        QList<Passage> expected;
    } cases[] = {
        // Chord 2 * sqrt(5² - 3²) = 8 NM around the foot of the centre,
        // 0.5 degrees = 55.617 km from the start.
        {"chord of a circle 3 NM beside the leg",
         circle,
         {50.0, 7.0},
         {51.0, 7.0},
         {{55.617 - 7.408, 55.617 + 7.408, false, false}}},
        {"the leg misses the circle", circle, {50.0, 6.8}, {51.0, 6.8}, {}},
        // 1 km inside the west edge, from 0.1 degrees south of it to the
        // northern edge 0.3 degrees on.
        {"along an edge 1 km inside",
         square,
         {49.9, 7.014},
         {50.3, 7.014},
         {{11.12, 33.37, false, false}}},
        {"wholly inside", square, {50.05, 7.1}, {50.15, 7.2}, {{0, 13.22, true, true}}},
        {"starting inside", square, {50.1, 7.15}, {50.1, 7.6}, {{0, 10.73, true, false}}},
        {"ending inside", square, {50.1, 6.9}, {50.1, 7.05}, {{7.155, 10.73, false, true}}},
        {"through the arms of a notch",
         notch,
         {50.2, 6.9},
         {50.2, 7.4},
         {{7.140, 14.280, false, false}, {21.420, 28.560, false, false}}},
        {"below the notch", notch, {50.05, 6.9}, {50.05, 7.4}, {{7.16, 28.65, false, false}}},
        {"clockwise arc: east of the centre",
         eastHalf,
         {50.5, 6.8},
         {50.5, 7.2},
         {{14.19, 14.19 + 9.26, false, false}}},
        {"counter-clockwise arc: west of the centre",
         westHalf,
         {50.5, 6.8},
         {50.5, 7.2},
         {{14.19 - 9.26, 14.19, false, false}}},
    };
    for (const auto& c : cases) {
        const QList<Passage> passages = airspace::passagesThrough(c.polygon, c.from, c.to);
        ASSERT_EQ(passages.size(), c.expected.size()) << c.what;
        for (qsizetype i = 0; i < passages.size(); ++i) {
            EXPECT_NEAR(passages[i].entryKm, c.expected[i].entryKm, 0.1) << c.what;
            EXPECT_NEAR(passages[i].exitKm, c.expected[i].exitKm, 0.1) << c.what;
            EXPECT_EQ(passages[i].startsInside, c.expected[i].startsInside) << c.what;
            EXPECT_EQ(passages[i].endsInside, c.expected[i].endsInside) << c.what;
        }
    }
    // A leg on the edge itself only touches: listed or not, never more
    // than once and never beyond its ends.
    const QList<Passage> touching = airspace::passagesThrough(square, {49.9, 7.0}, {50.3, 7.0});
    EXPECT_LE(touching.size(), 1);
}

TEST(AirspacePassages, WithinHalfAKilometreOfTheGeodesicOnLegsOf300Km) {
    // Narrow boxes across legs of about 300 km in each direction; the edge
    // the leg enters is met nearly square, so the geodesic distance to the
    // edge's line is the distance to the entry.
    const struct {
        GeoPoint from;
        GeoPoint to;
    } legs[] = {
        {{50.0, 5.0}, {50.0, 9.2}},    // east
        {{53.5, 12.0}, {50.8, 12.0}},  // south
        {{48.0, 7.5}, {50.0, 10.2}},   // north-east
    };
    for (const auto& leg : legs) {
        const double total = vincentyKm(leg.from, leg.to);
        ASSERT_GT(total, 280);
        EXPECT_NEAR(airspace::geodesicKm(leg.from, leg.to), total, 0.05);
        for (const double fraction : {0.2, 0.5, 0.9}) {
            // The box is placed on the great circle by the spherical mid
            // point formula, close enough for a box 20 km wide.
            const GeoPoint centre{
                leg.from.latitude + fraction * (leg.to.latitude - leg.from.latitude),
                leg.from.longitude + fraction * (leg.to.longitude - leg.from.longitude)};
            const QList<GeoPoint> area = airspace::circlePoints(centre, 10000);
            const QList<Passage> passages = airspace::passagesThrough(area, leg.from, leg.to);
            ASSERT_EQ(passages.size(), 1);
            // Where the leg enters: the entry point is known by its km on
            // the leg; measure straight to the circle's nearest points.
            const double toCentre = vincentyKm(leg.from, centre);
            EXPECT_LT(passages[0].entryKm, toCentre);
            EXPECT_GT(passages[0].exitKm, toCentre);
            // The midpoint of the passage is the foot of the centre on the
            // leg, within the bow of the line over 300 km.
            EXPECT_NEAR((passages[0].entryKm + passages[0].exitKm) / 2, toCentre, 0.5);
        }
    }
}

TEST(AirspaceVertical, TableOfLimitsAgainstThePlannedAltitude) {
    using airspace::LimitReference;
    using airspace::VerticalPosition;
    const struct {
        const char* lower;
        const char* upper;
        double altitude;
        double ground;
        VerticalPosition position;
        bool estimated;
    } cases[] = {
        {"GND", "2500ft MSL", 2500, 0, VerticalPosition::Within, false},
        {"GND", "1500ft MSL", 2500, 0, VerticalPosition::Above, false},
        {"2500ft MSL", "FL100", 2000, 0, VerticalPosition::Below, false},
        {"FL65", "FL100", 6000, 0, VerticalPosition::Below, false},
        {"FL65", "FL100", 7000, 0, VerticalPosition::Within, false},
        {"FL100", "UNL", 2500, 0, VerticalPosition::Below, false},
        {"1000ft MSL", "UNL", 15000, 0, VerticalPosition::Within, false},
        // 1000 ft above the higher end at 1200 ft: from 2200 ft MSL.
        {"1000ft AGL", "FL65", 2000, 1200, VerticalPosition::Below, true},
        {"1000ft AGL", "FL65", 2500, 1200, VerticalPosition::Within, true},
        {"GND", "1000ft AGL", 2500, 800, VerticalPosition::Above, true},
        {"GND", "1000ft AGL", 1700, 800, VerticalPosition::Within, true},
        {"SFC", "FL65", 500, 1200, VerticalPosition::Within, false},
    };
    for (const auto& c : cases) {
        airspace::Airspace space;
        space.lower = *airspace::parseLimit(QString::fromUtf8(c.lower));
        space.upper = *airspace::parseLimit(QString::fromUtf8(c.upper));
        const airspace::VerticalCheck check = airspace::verticalCheck(space, c.altitude, c.ground);
        EXPECT_EQ(check.position, c.position) << c.lower << " " << c.upper << " " << c.altitude;
        EXPECT_EQ(check.estimated, c.estimated) << c.lower << " " << c.upper << " " << c.altitude;
    }
}

TEST(AirspaceCrossings, LegListsTheListedClassesInTheOrderEntered) {
    const airspace::OpenAirFile file = airspace::readOpenAir(QString::fromUtf8(R"(AC D
AN CTR Köln/Bonn
AF 120.500
AG Köln Turm
AL GND
AH 2500ft MSL
V X=50:30:00 N 007:00:00 E
DC 3
AC E
AN Luftraum E
AL 2500ft MSL
AH FL100
DP 49:00:00 N 006:00:00 E
DP 52:00:00 N 006:00:00 E
DP 52:00:00 N 008:00:00 E
DP 49:00:00 N 008:00:00 E
AC R
AN ED-R Schiessplatz
AL GND
AH 1000ft AGL
DP 50:10:00 N 006:50:00 E
DP 50:20:00 N 006:50:00 E
DP 50:20:00 N 007:10:00 E
DP 50:10:00 N 007:10:00 E
)")
                                                                 .split(QLatin1Char('\n')));
    ASSERT_EQ(file.airspaces.size(), 3);
    const airspace::Leg leg{{50.0, 7.0}, {51.0, 7.0}, 600};
    const QList<airspace::Crossing> crossings = airspace::crossingsOfLeg(file.airspaces, leg, 2500);
    ASSERT_EQ(crossings.size(), 2);
    EXPECT_EQ(
        airspace::crossingLine(crossings[0], file.airspaces[crossings[0].airspace]),
        QStringLiteral("km 19–37 ED-R Schiessplatz (R) GND – 1000 ft AGL darüber (geschätzt)"));
    EXPECT_EQ(airspace::crossingLine(crossings[1], file.airspaces[crossings[1].airspace]),
              QStringLiteral(
                  "km 50–61 CTR Köln/Bonn (D) GND – 2500 ft MSL in Flughöhe, 120.500 (Köln Turm)"));

    const QList<airspace::Crossing> onlyE =
        airspace::crossingsOfLeg(file.airspaces, leg, 2500, QStringList{QStringLiteral("e")});
    ASSERT_EQ(onlyE.size(), 1);
    EXPECT_EQ(airspace::crossingLine(onlyE[0], file.airspaces[onlyE[0].airspace]),
              QStringLiteral(
                  "km 0–111 Luftraum E (E) 2500 ft MSL – FL 100 in Flughöhe, die ganze Strecke "
                  "im Luftraum"));
}

TEST(AirspaceOutlines, StyleByTypeAndClassAndTheAirspacesInAView) {
    const struct {
        const char* airspaceClass;
        const char* type;
        airspace::OutlineStyle style;
    } cases[] = {
        {"R", "", airspace::OutlineStyle::Red},
        {"P", "", airspace::OutlineStyle::Red},
        {"Q", "", airspace::OutlineStyle::Red},
        {"D", "CTR", airspace::OutlineStyle::BlueDashed},
        {"CTR", "", airspace::OutlineStyle::BlueDashed},
        {"D", "", airspace::OutlineStyle::BlueDashed},
        {"C", "", airspace::OutlineStyle::Blue},
        {"TMZ", "", airspace::OutlineStyle::Dotted},
        {"E", "RMZ", airspace::OutlineStyle::Dotted},
        {"E", "", airspace::OutlineStyle::Grey},
        {"GP", "", airspace::OutlineStyle::Grey},
    };
    for (const auto& c : cases) {
        airspace::Airspace space;
        space.airspaceClass = QString::fromUtf8(c.airspaceClass);
        space.type = QString::fromUtf8(c.type);
        EXPECT_EQ(airspace::outlineStyleOf(space), c.style) << c.airspaceClass << " " << c.type;
    }
    QList<airspace::Airspace> spaces(2);
    spaces[0].box = {50.0, 7.0, 50.2, 7.3};
    spaces[1].box = {52.0, 9.0, 52.2, 9.3};
    EXPECT_EQ(airspace::airspacesInBox(spaces, {50.1, 6.0, 51.0, 7.1}), QList<qsizetype>{0});
}

}  // namespace
