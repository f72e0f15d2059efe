#include "airfields/airfield_drawings.h"

#include <gtest/gtest.h>

#include "support/recording_canvas.h"

namespace {

using namespace airfields;
using support::CanvasOperation;
using Kind = CanvasOperation::Kind;

AirfieldRecord airfield(const QString& approval, const QString& surface, const QString& runway) {
    AirfieldRecord r = replaceField(NEW_RECORD, COORDINATES_FIELD, "5041N 0812E");
    r = replaceField(r, APPROVAL_FIELD, approval);
    r = replaceField(r, SURFACE_FIELD, surface);
    return replaceField(r, RUNWAY_DIRECTION_FIELD, runway);
}

// Lines as "x1,y1-x2,y2" rounded, with their colours.
QStringList lineTexts(const support::RecordingCanvas& canvas, platform::Color color) {
    QStringList texts;
    for (const CanvasOperation& op : canvas.lines()) {
        if (op.color == color) {
            texts << QStringLiteral("%1,%2-%3,%4")
                         .arg(qRound(op.x1))
                         .arg(qRound(op.y1))
                         .arg(qRound(op.x2))
                         .arg(qRound(op.y2));
        }
    }
    return texts;
}

TEST(AirfieldDrawingsTest, MapPositionOfTheWorkedExample) {
    const MapPosition position = computeMapPosition(airfield("5", "1", "09"));
    EXPECT_EQ(position.mapX, 6330);
    EXPECT_EQ(position.mapY, 1433);
}

TEST(AirfieldDrawingsTest, MapIsTheOutlineAndTheMarker) {
    support::RecordingCanvas canvas;
    drawMap(canvas, NEW_RECORD);
    EXPECT_TRUE(canvas.operations().empty());

    drawMap(canvas, airfield("5", "1", "09"));
    // Lines between 5, 8, 73 and 2 points.
    EXPECT_EQ(lineTexts(canvas, platform::BLACK).size(), 4 + 7 + 72 + 1);
    EXPECT_EQ(lineTexts(canvas, platform::paletteColor(12)),
              QStringList({"4500,850-5000,850", "5000,850-6330,1433"}));
    const CanvasOperation& marker = canvas.operations().back();
    EXPECT_EQ(marker.kind, Kind::Circle);
    EXPECT_EQ(marker.x1, 6330);
    EXPECT_EQ(marker.y1, 1433);
    EXPECT_EQ(marker.x2, 30);
}

TEST(AirfieldDrawingsTest, SunSymbols) {
    support::RecordingCanvas canvas;
    drawSunSymbols(canvas);
    EXPECT_EQ(lineTexts(canvas, platform::paletteColor(8)),
              QStringList({"8000,6200-8000,6000", "8000,6000-7950,6100", "8000,6000-8050,6100",
                           "8000,6250-8000,6450", "8000,6450-7950,6350", "8000,6450-8050,6350"}));
}

TEST(AirfieldDrawingsTest, GrassRunwayIsHollowFromSideToSide) {
    support::RecordingCanvas canvas;
    drawRunwaySymbol(canvas, airfield("5", "1", "09"), 90);
    ASSERT_FALSE(canvas.operations().empty());
    EXPECT_EQ(canvas.operations()[0].kind, Kind::Clear);
    EXPECT_EQ(canvas.operations()[1].kind, Kind::Circle);
    EXPECT_EQ(canvas.operations()[1].x2, 300);
    EXPECT_EQ(lineTexts(canvas, platform::paletteColor(4)),
              QStringList({"400,400-730,400", "400,400-70,400"}));
    EXPECT_EQ(lineTexts(canvas, platform::WHITE),
              QStringList({"400,400-730,400", "400,400-70,400"}));
}

TEST(AirfieldDrawingsTest, GliderFieldShowsTheGliderAndNoRunway) {
    support::RecordingCanvas canvas;
    drawRunwaySymbol(canvas, airfield("2", "2", "09"), 90);
    const QStringList glider = lineTexts(canvas, platform::paletteColor(9));
    ASSERT_EQ(glider.size(), 10);
    EXPECT_EQ(glider[0], QStringLiteral("400,370-550,295"));
    EXPECT_EQ(glider[9], QStringLiteral("225,370-400,520"));
    EXPECT_TRUE(lineTexts(canvas, platform::paletteColor(4)).isEmpty());

    canvas.forget();
    drawRunwaySymbol(canvas, airfield(" ", "2", "09"), 90);
    EXPECT_EQ(canvas.operations().size(), 2u);  // cleared, the circle
    canvas.forget();
    drawRunwaySymbol(canvas, airfield("4", "2", "00"), 0);
    EXPECT_EQ(lineTexts(canvas, platform::paletteColor(4)),
              QStringList({"400,400-400,70", "400,400-400,730"}));
    EXPECT_TRUE(lineTexts(canvas, platform::WHITE).isEmpty());
}

TEST(AirfieldDrawingsTest, SurfaceChangeDrawsOverTheSymbol) {
    support::RecordingCanvas canvas;
    redrawRunwayForSurface(canvas, QStringLiteral("1"), 90);
    EXPECT_EQ(lineTexts(canvas, platform::WHITE).size(), 2);
    EXPECT_NE(canvas.operations()[0].kind, Kind::Clear);
    canvas.forget();
    redrawRunwayForSurface(canvas, QStringLiteral("3"), -1);
    EXPECT_TRUE(canvas.operations().empty());
    redrawRunwayForSurface(canvas, QStringLiteral("0"), -1);
    ASSERT_EQ(canvas.operations().size(), 2u);
    EXPECT_EQ(canvas.operations()[0].kind, Kind::Clear);
}

TEST(AirfieldDrawingsTest, HazardSymbolsStayInsideTheirSquare) {
    for (const Hazard hazard : {Hazard::Parachute, Hazard::Helicopter, Hazard::Balloon}) {
        support::RecordingCanvas canvas;
        drawHazardSymbol(canvas, hazard, 300);
        EXPECT_GT(canvas.operations().size(), 3u);
        for (const CanvasOperation& op : canvas.operations()) {
            if (op.kind == Kind::Line || op.kind == Kind::Box) {
                EXPECT_GE(std::min({op.x1, op.y1, op.x2, op.y2}), 0);
                EXPECT_LE(std::max({op.x1, op.y1, op.x2, op.y2}), 300);
            }
        }
    }
}

}  // namespace
