#include "search/map_labels.h"

#include <gtest/gtest.h>

#include <QDir>

#include "common/geo.h"
#include "search/radius_map.h"
#include "search/search_data.h"
#include "search_fixture.h"
#include "support/map_checks.h"
#include "support/recording_canvas.h"

namespace {

using namespace search;
using support::RecordingCanvas;

const QRectF SURFACE(0, 0, MAP_SURFACE_WIDTH, MAP_SURFACE_HEIGHT);
// About the measures of the map's font, 8.25-point "MS Sans Serif".
constexpr double FONT_CHARACTER_WIDTH = 75;
constexpr double FONT_LINE_HEIGHT = 190;
const QSizeF NAME_SIZE(1000, 240);

MapLabel label(double x, double y, bool ownPlace = false, double distanceKm = 10) {
    return {QPointF(x, y), 30, NAME_SIZE, ownPlace, distanceKm};
}

TEST(MapLabelsTest, ANameStandsAtItsDotUnlessANearerNameTookThatPlace) {
    // Two dots one above the other: the name nearer the centre keeps its
    // place at its dot, the other moves above its own dot.
    const std::vector<std::optional<QPointF>> placed =
        placeMapLabels({label(4000, 3000, false, 20), label(4000, 3100, false, 5)}, {}, SURFACE);
    ASSERT_TRUE(placed[0] && placed[1]);
    EXPECT_EQ(*placed[1], QPointF(4000, 3100));
    EXPECT_EQ(*placed[0], QPointF(4000, 3000 - 240));
}

TEST(MapLabelsTest, AirfieldsComeBeforeOwnPlacesHoweverNear) {
    // Controls all round leave one place free: where the map has always
    // written the name of a dot at (4000, 3000).
    const std::vector<QRectF> blocked = {
        {0, 0, 4000, 7005}, {0, 0, 9450, 3000}, {5000, 0, 4450, 7005}, {0, 3240, 9450, 3765}};
    const std::vector<std::optional<QPointF>> placed = placeMapLabels(
        {label(4000, 3000, true, 1), label(4000, 3000, false, 40)}, blocked, SURFACE);
    EXPECT_FALSE(placed[0]) << "the own place gives way";
    ASSERT_TRUE(placed[1]);
    EXPECT_EQ(*placed[1], QPointF(4000, 3000));
}

TEST(MapLabelsTest, ControlsAndTheEdgesOfTheSurfaceKeepNamesAway) {
    const struct {
        const char* what;
        QPointF dot;
        std::vector<QRectF> blocked;
        QPointF placed;
    } cases[] = {
        {"a control right of the dot, the bottom edge below it: above, to the left",
         {4050, 6900},
         {{4100, 6000, 2000, 1005}},
         {4050 - 1000, 6900 - 240}},
        {"a name that just reaches the right edge stays at its dot",
         {8450, 3000},
         {},
         {8450, 3000}},
        {"one unit further the right edge sends it to the left", {8451, 3000}, {}, {7451, 3000}},
        {"in the bottom right corner: above, to the left", {9000, 6900}, {}, {8000, 6660}},
    };
    for (const auto& c : cases) {
        const std::vector<std::optional<QPointF>> placed =
            placeMapLabels({label(c.dot.x(), c.dot.y())}, c.blocked, SURFACE);
        ASSERT_TRUE(placed[0]) << c.what;
        const QRectF box(*placed[0], NAME_SIZE);
        EXPECT_EQ(*placed[0], c.placed) << c.what;
        EXPECT_TRUE(SURFACE.contains(box)) << c.what;
        for (const QRectF& control : c.blocked) {
            EXPECT_FALSE(box.intersects(control)) << c.what;
        }
    }

    // Nowhere left to go: the name is left out, the others still placed.
    const std::vector<std::optional<QPointF>> crowded =
        placeMapLabels({label(3000, 3000), label(6000, 3000)}, {QRectF(0, 0, 4500, 7005)}, SURFACE);
    EXPECT_FALSE(crowded[0]);
    EXPECT_TRUE(crowded[1]);
}

TEST(MapLabelsTest, APositionThatLeavesTheOtherDotsUncoveredComesFirst) {
    // A second dot sits under the place at the first dot; the first name
    // moves above its dot instead of covering it.
    const std::vector<std::optional<QPointF>> placed =
        placeMapLabels({label(4000, 3000, false, 1), label(4500, 3100, true, 2)}, {}, SURFACE);
    ASSERT_TRUE(placed[0]);
    EXPECT_EQ(*placed[0], QPointF(4000, 3000 - 240));
}

TEST(MapLabelsTest, GridLabelsTakeTheirFirstFreePositionOrNone) {
    const QSizeF size(800, 240);
    const std::vector<std::optional<QPointF>> placed =
        placeGridLabels({{size, {{100, 100}}},
                         {size, {{500, 100}, {500, 340}}},
                         {size, {{600, 100}, {600, 340}}},
                         {size, {{100, 7000}, {100, 6760}}}},
                        {}, SURFACE);
    EXPECT_EQ(placed[0], QPointF(100, 100));
    EXPECT_EQ(placed[1], QPointF(500, 340));
    EXPECT_FALSE(placed[2]) << "both its positions are taken";
    EXPECT_EQ(placed[3], QPointF(100, 6760)) << "inside the surface";
}

// What the map around Frankfurt looks like with the default data, with the
// controls where the map window has them.
const std::vector<QRectF> CONTROLS = {{765, 345, 1365, 315},   {6420, 345, 2970, 540},
                                      {7200, 915, 2190, 540},  {7260, 1485, 2130, 375},
                                      {7800, 1905, 840, 375},  {7800, 2325, 840, 375},
                                      {8670, 1905, 720, 3090}, {7250, 5175, 2185, 1815}};

TEST(MapLabelsTest, AroundFrankfurtNoTextLiesOnAnotherOrUnderAControlAndEveryDotIsDrawn) {
    const SearchData data = support::searchDataIn(QStringLiteral(ZIRKAVO_SOURCE_DIR "/data"));
    ASSERT_TRUE(data.problems.isEmpty()) << data.problems.join(' ').toStdString();
    for (const bool first : {true, false}) {
        MapRequest request;
        request.centre = positionOf(support::FRANKFURT);
        if (first) {
            request.centreText = support::FRANKFURT;
        }
        request.radiusKm = 50;
        request.controls = CONTROLS;
        RecordingCanvas canvas(FONT_CHARACTER_WIDTH, FONT_LINE_HEIGHT);
        const MapResult result = drawRadiusMap(canvas, request, data);
        const support::MapCheck check = support::checkMap(canvas, request, data, result);
        EXPECT_EQ(check.overlaps, QStringList()) << first;
        EXPECT_EQ(check.underControls, QStringList()) << first;
        EXPECT_EQ(check.missingDots, 0) << first;
        // Every grid label that belongs to a line on the map is written.
        EXPECT_EQ(check.missingGridLabels, QStringList()) << first;
        // The places of the issue that printed over each other are all named.
        for (const char* name : {"Ingelheim am Rhein", "Mainz-Finthen", "Kelkheim (Taunus)",
                                 "Bad Soden am Taunus", "Ober-Mörlen", "Bad Nauheim", "Worms",
                                 "Bürstadt", "Heppenheim", "Michelstadt-Odenwald"}) {
            EXPECT_TRUE(canvas.hasText(QString::fromUtf8(name))) << name;
        }
        EXPECT_GT(check.names, check.dots * 3 / 4) << "most places are named";
    }
}

TEST(MapLabelsTest, ADenseDatabaseKeepsEveryDotAndNoTextOnAnother) {
    // 4000 airfields and 1000 own places packed around Frankfurt.
    SearchData data;
    QStringList airfieldRecords;
    std::uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    const auto fourDigits = [](double degrees) {
        const int whole = int(degrees);
        const int minutes = int((degrees - whole) * 60);
        return QStringLiteral("%1%2")
            .arg(whole, 2, 10, QLatin1Char('0'))
            .arg(minutes, 2, 10, QLatin1Char('0'));
    };
    for (int i = 0; i < 5000; ++i) {
        const QString latitude = fourDigits(49.5 + next() * 1.1);
        const QString longitude = fourDigits(7.8 + next() * 1.6);
        const QString name = QStringLiteral("Ort %1").arg(i, 4, 10, QLatin1Char('0'));
        if (i % 5 == 4) {
            data.places << search_fixture::place(name, latitude, longitude);
        } else {
            airfieldRecords << search_fixture::airfield(
                name, latitude, longitude, QString::number(i % 8),
                i % 3 == 0 ? QStringLiteral("1        ") : QStringLiteral("         "));
        }
    }
    data.airfields = airfields::AirfieldStore(airfieldRecords);
    for (const int radius : {50, 150}) {
        MapRequest request;
        request.centre = positionOf(support::FRANKFURT);
        request.radiusKm = radius;
        request.controls = CONTROLS;
        RecordingCanvas canvas(FONT_CHARACTER_WIDTH, FONT_LINE_HEIGHT);
        const MapResult result = drawRadiusMap(canvas, request, data);
        const support::MapCheck check = support::checkMap(canvas, request, data, result);
        EXPECT_EQ(check.overlaps, QStringList()) << radius;
        EXPECT_EQ(check.underControls, QStringList()) << radius;
        EXPECT_EQ(check.missingDots, 0) << radius;
        EXPECT_GT(check.dots, 1000) << radius;
        // At 150 km the 5000 places crowd into the middle of the map.
        EXPECT_GT(check.names, radius == 50 ? 150 : 50) << radius << ": the map still names places";
    }
}

}  // namespace
