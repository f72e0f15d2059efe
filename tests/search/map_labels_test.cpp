#include "search/map_labels.h"

#include <gtest/gtest.h>

#include <QDir>

#include "airfields/airfield_record.h"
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

MapObstacles blockedBy(std::vector<QRectF> blocked) {
    MapObstacles obstacles;
    obstacles.blocked = std::move(blocked);
    return obstacles;
}

QRectF boxOf(const std::optional<PlacedLabel>& placed) {
    return QRectF(placed->corner, NAME_SIZE);
}

QRectF dotBox(const MapLabel& label) {
    const double r = label.dotRadius;
    return QRectF(label.dot.x() - r, label.dot.y() - r, 2 * r, 2 * r);
}

TEST(MapLabelsTest, ANameStandsBesideItsDotUnlessANearerNameTookThatPlace) {
    // Two dots side by side: the name nearer the centre keeps its place to
    // the right of its dot, the other goes to the left of its own.
    const std::vector<MapLabel> labels = {label(4000, 3000, false, 20),
                                          label(4200, 3000, false, 5)};
    const std::vector<std::optional<PlacedLabel>> placed = placeMapLabels(labels, {}, SURFACE);
    ASSERT_TRUE(placed[0] && placed[1]);
    EXPECT_EQ(placed[1]->corner, QPointF(4200 + 45, 3000 - 120));
    EXPECT_EQ(placed[0]->corner, QPointF(4000 - 45 - 1000, 3000 - 120));
    for (const auto& name : placed) {
        EXPECT_FALSE(name->leader);
        for (const MapLabel& dot : labels) {
            EXPECT_FALSE(boxOf(name)
                             .adjusted(-LABEL_HALO, -LABEL_HALO, LABEL_HALO, LABEL_HALO)
                             .intersects(dotBox(dot)));
        }
    }
}

TEST(MapLabelsTest, AirfieldsComeBeforeOwnPlacesHoweverNear) {
    // Controls all round leave one place free: right of a dot at (4000, 3000).
    const std::vector<QRectF> blocked = {
        {0, 0, 4040, 7005}, {0, 0, 9450, 2860}, {5100, 0, 4350, 7005}, {0, 3140, 9450, 3865}};
    const std::vector<std::optional<PlacedLabel>> placed = placeMapLabels(
        {label(4000, 3000, true, 1), label(4000, 3000, false, 40)}, blockedBy(blocked), SURFACE);
    EXPECT_FALSE(placed[0]) << "the own place gives way";
    ASSERT_TRUE(placed[1]);
    EXPECT_EQ(placed[1]->corner, QPointF(4045, 2880));
}

TEST(MapLabelsTest, ControlsAndTheEdgesOfTheSurfaceKeepNamesAway) {
    const struct {
        const char* what;
        QPointF dot;
        std::vector<QRectF> blocked;
        QPointF placed;
    } cases[] = {
        {"a control right of the dot: left of it",
         {4050, 3000},
         {{4100, 2000, 2000, 2000}},
         {4050 - 45 - 1000, 2880}},
        {"a name that just reaches the right edge stays right of its dot",
         {9450 - 1045, 3000},
         {},
         {9450 - 1000, 2880}},
        {"one unit further the right edge sends it to the left",
         {9450 - 1044, 3000},
         {},
         {9450 - 1044 - 1045, 2880}},
    };
    for (const auto& c : cases) {
        const std::vector<std::optional<PlacedLabel>> placed =
            placeMapLabels({label(c.dot.x(), c.dot.y())}, blockedBy(c.blocked), SURFACE);
        ASSERT_TRUE(placed[0]) << c.what;
        const QRectF box = boxOf(placed[0]);
        EXPECT_EQ(placed[0]->corner, c.placed) << c.what;
        EXPECT_TRUE(SURFACE.contains(box)) << c.what;
        for (const QRectF& control : c.blocked) {
            EXPECT_FALSE(box.intersects(control)) << c.what;
        }
    }

    // Nowhere left to go: the name is left out, the others still placed.
    const std::vector<std::optional<PlacedLabel>> crowded = placeMapLabels(
        {label(3000, 3000), label(6000, 3000)}, blockedBy({QRectF(0, 0, 4500, 7005)}), SURFACE);
    EXPECT_FALSE(crowded[0]);
    EXPECT_TRUE(crowded[1]);
}

// A dot hemmed in by others all round: its name stands farther away, with
// a leader that runs over no other dot and no name.
TEST(MapLabelsTest, ANameWithoutRoomNearItsDotMovesAwayWithALeader) {
    std::vector<MapLabel> labels = {label(4000, 3000, false, 1)};
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0) {
                MapLabel unnamed = label(4000 + dx * 120, 3000 + dy * 120, false, 2);
                unnamed.size = QSizeF();  // a dot without a name
                labels.push_back(unnamed);
            }
        }
    }
    const std::vector<std::optional<PlacedLabel>> placed = placeMapLabels(labels, {}, SURFACE);
    ASSERT_TRUE(placed[0]);
    ASSERT_TRUE(placed[0]->leader);
    const QLineF leader = *placed[0]->leader;
    EXPECT_NEAR(QLineF(leader.p1(), labels[0].dot).length(), 30, 1e-6) << "from the dot's edge";
    const QRectF box = boxOf(placed[0]);
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(leader.p2())) << "to the name";
    for (std::size_t i = 1; i < labels.size(); ++i) {
        EXPECT_FALSE(box.intersects(dotBox(labels[i]))) << i;
        EXPECT_FALSE(segmentMeetsRect(leader, dotBox(labels[i]))) << i;
    }
}

TEST(MapLabelsTest, NoNameCrossesARingOrCoversAMark) {
    // A dot just inside the circle at its right: the name would run over
    // the circle's line to the right, so it goes to the left.
    MapObstacles obstacles;
    obstacles.rings = {{QPointF(4000, 3650), 3300}};
    const std::vector<std::optional<PlacedLabel>> nearRing =
        placeMapLabels({label(7200, 3650)}, obstacles, SURFACE);
    ASSERT_TRUE(nearRing[0]);
    EXPECT_LT(boxOf(nearRing[0]).right(), 7200);
    EXPECT_FALSE(crossesRing(boxOf(nearRing[0]), obstacles.rings[0]));

    obstacles.marks = {{4000 + 45, 3000 - 120, 10, 10}};
    const std::vector<std::optional<PlacedLabel>> besideMark =
        placeMapLabels({label(4000, 3000)}, obstacles, SURFACE);
    ASSERT_TRUE(besideMark[0]);
    EXPECT_FALSE(boxOf(besideMark[0]).intersects(obstacles.marks[0]));
}

TEST(MapLabelsTest, SegmentsAndRingsMeetRectanglesAsDrawn) {
    const QRectF box(100, 100, 100, 50);
    EXPECT_TRUE(segmentMeetsRect(QLineF(0, 125, 300, 125), box)) << "through it";
    EXPECT_TRUE(segmentMeetsRect(QLineF(150, 120, 150, 130), box)) << "inside";
    EXPECT_FALSE(segmentMeetsRect(QLineF(0, 0, 300, 40), box)) << "above";
    EXPECT_FALSE(segmentMeetsRect(QLineF(0, 0, 90, 125), box)) << "ends before it";
    const MapRing ring{QPointF(0, 0), 1000};
    EXPECT_FALSE(crossesRing(QRectF(100, 100, 100, 50), ring, 0)) << "wholly inside";
    EXPECT_FALSE(crossesRing(QRectF(1100, 0, 100, 50), ring, 0)) << "wholly outside";
    EXPECT_TRUE(crossesRing(QRectF(950, -25, 100, 50), ring, 0)) << "on the line";
    EXPECT_TRUE(crossesRing(QRectF(990, -25, 5, 50), ring, 10)) << "within the line's width";
}

// The quick answers from the rectangle's sides and from squared distances
// must not differ from the exact ones where a box just touches.
TEST(MapLabelsTest, TouchingCountsExactlyAtTheEdges) {
    const QRectF box(100, 100, 100, 50);
    EXPECT_TRUE(segmentMeetsRect(QLineF(0, 0, 200, 200), box)) << "through a corner";
    EXPECT_TRUE(segmentMeetsRect(QLineF(0, 100, 300, 100), box)) << "along an edge";
    EXPECT_TRUE(segmentMeetsRect(QLineF(300, 0, 150, 150), box)) << "ends on an edge";
    EXPECT_FALSE(segmentMeetsRect(QLineF(100.001, 0, 300.001, 200), box)) << "beside a corner";
    EXPECT_FALSE(segmentMeetsRect(QLineF(0, 99.999, 300, 99.999), box)) << "along, just above";

    const MapRing ring{QPointF(0, 0), 1000};
    struct Case {
        QRectF rect;
        bool crosses;
        const char* what;
    };
    for (const Case& c : {
             Case{{1010, -25, 100, 50}, true, "nearest point on the line's outer edge"},
             Case{{1010.000001, -25, 100, 50}, false, "just beyond it"},
             Case{{980, 0, 10, 0}, true, "farthest point on the line's inner edge"},
             Case{{980, 0, 9.999999, 0}, false, "just within it"},
             Case{{600, 800, 100, 100}, true, "a corner on the ring"},
         }) {
        EXPECT_EQ(crossesRing(c.rect, ring, 10), c.crosses) << c.what;
    }
}

TEST(MapLabelsTest, GridLabelsTakeTheirFirstFreePositionOrNone) {
    const QSizeF size(800, 240);
    const std::vector<std::optional<QPointF>> placed =
        placeGridLabels({{size, {{100, 100}}},
                         {size, {{500, 100}, {500, 400}}},
                         {size, {{600, 100}, {600, 400}}},
                         {size, {{100, 7000}, {100, 6700}}}},
                        {}, SURFACE);
    EXPECT_EQ(placed[0], QPointF(100, 100));
    EXPECT_EQ(placed[1], QPointF(500, 400));
    EXPECT_FALSE(placed[2]) << "both its positions are taken";
    EXPECT_EQ(placed[3], QPointF(100, 6700)) << "inside the surface";
}

// What the map around Frankfurt looks like with the default data, with the
// controls where the map window has them.
const std::vector<QRectF> CONTROLS = {{765, 345, 1365, 315},   {6420, 345, 2970, 540},
                                      {7200, 915, 2190, 540},  {7260, 1485, 2130, 375},
                                      {7800, 1905, 840, 375},  {7800, 2325, 840, 375},
                                      {8670, 1905, 720, 3090}, {7250, 5175, 2185, 1815}};

// Every rule of a readable map at once: no text on another, under a
// control, over a dot, ring or the centre mark, across the circle or under
// a line without its halo; grid labels in the margin; every dot drawn.
void expectNone(const QStringList& found, const std::string& what) {
    EXPECT_TRUE(found.isEmpty()) << what << ": " << found.join(QStringLiteral(", ")).toStdString();
}

void expectReadable(const support::MapCheck& check, const std::string& what) {
    expectNone(check.overlaps, what + ", texts on each other");
    expectNone(check.underControls, what + ", under controls");
    expectNone(check.onDots, what + ", on dots");
    expectNone(check.onTheCircle, what + ", on the circle");
    expectNone(check.crossedByLines, what + ", crossed by lines");
    expectNone(check.gridLabelsInside, what + ", grid labels inside");
    EXPECT_EQ(check.missingDots, 0) << what;
}

const QString EGELSBACH = QStringLiteral("Frankfurt-Egelsbach  4958N 0839E");

TEST(MapLabelsTest, WithTheDefaultDataEveryAirfieldIsNamedAndNoTextCoversAnother) {
    const SearchData data = support::searchDataIn(QStringLiteral(ZIRKAVO_SOURCE_DIR "/data"));
    ASSERT_TRUE(data.problems.isEmpty()) << data.problems.join(' ').toStdString();
    const struct {
        QString centre;
        int radius;
    } maps[] = {{support::FRANKFURT, 50}, {EGELSBACH, 100}};
    for (const auto& map : maps) {
        for (const bool first : {true, false}) {
            MapRequest request;
            request.centre = positionOf(map.centre);
            if (first) {
                request.centreText = map.centre;
            }
            request.radiusKm = map.radius;
            request.controls = CONTROLS;
            RecordingCanvas canvas(FONT_CHARACTER_WIDTH, FONT_LINE_HEIGHT);
            canvas.measuredPoints = 8.25;
            const MapResult result = drawRadiusMap(canvas, request, data);
            const support::MapCheck check = support::checkMap(canvas, request, data, result);
            const std::string what = map.centre.toStdString() + (first ? " first" : " own");
            expectReadable(check, what);
            // At 50 km every grid line has room for its label; farther out
            // the longitude lines stand closer than their labels are wide.
            if (map.radius == 50) {
                expectNone(check.missingGridLabels, what + ", grid labels missing");
            }
            EXPECT_GT(check.dots, map.radius) << what;
            // Every airfield named, an own place only where room is left:
            // at 100 km about 110 airfields and 75 own places crowd the map.
            QStringList unnamedAirfields;
            for (const MapResult::Unnamed& dot : result.unnamed) {
                if (dot.dot.width() > 40) {
                    unnamedAirfields << dot.name;
                }
            }
            expectNone(unnamedAirfields, what + ", airfields without their names");
            EXPECT_FALSE(unnamedAirfields.contains(airfields::name(map.centre).trimmed()))
                << what << ": the centre is named";
            EXPECT_EQ(check.names + int(result.unnamed.size()), check.dots) << what;
        }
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
        canvas.measuredPoints = 8.25;
        const MapResult result = drawRadiusMap(canvas, request, data);
        const support::MapCheck check = support::checkMap(canvas, request, data, result);
        expectReadable(check, std::to_string(radius));
        EXPECT_GT(check.dots, 1000) << radius;
        // Dots lie everywhere: the names find room only here and there, the
        // places nearest the centre first.
        EXPECT_GT(check.names, 10) << radius << ": the map still names places";
        // The others show their names under the mouse.
        EXPECT_EQ(check.names + int(result.unnamed.size()), check.dots) << radius;
        ASSERT_FALSE(result.unnamed.empty());
        const QRectF dot = result.unnamed.front().dot;
        EXPECT_EQ(unnamedDotAt(result, dot.center().x(), dot.center().y()),
                  result.unnamed.front().name);
    }
}

}  // namespace
