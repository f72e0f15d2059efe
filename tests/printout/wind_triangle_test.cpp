#include "printout/wind_triangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "planning/leg_computation.h"
#include "support/recording_canvas.h"

namespace {

using platform::LineStyle;
using platform::paletteColor;
using support::CanvasOperation;
using support::RecordingCanvas;
using Kind = CanvasOperation::Kind;

// Closer than this and a line end is where it belongs; one twip off is not.
constexpr double TOLERANCE = 0.01;

const platform::Color GREY = platform::LIGHT_GREY;

// 100 km/h through air with 20 km/h of wind blowing towards the east (from
// 270); leg 1 due north, leg 2 due east. Worked figures: s = 2600 / 120,
// W = (3933.333, 3500.000), G of leg 1 = (3500, 1376.667).
planning::RouteResults windFromTheWest() {
    planning::RouteResults results;
    results.legCount = 2;
    results.legFrom[1] = QStringLiteral("Aachen-Merzbrück    5047N 0611E");
    results.legTo[1] = QStringLiteral("Bonn-Hangelar       5046N 0711E");
    results.legFrom[2] = results.legTo[1];
    results.legTo[2] = QStringLiteral("Koblenz-Winningen   5019N 0729E");
    results.trueAirspeedKmh = 100;
    results.windSpeedKmh = 20;
    results.windToDirection = 90;
    results.legTrueCourse[1] = 0;
    results.legGroundSpeedKmh[1] = 98;
    results.legTrueHeading[1] = 348;
    results.legTrueCourse[2] = 90;
    results.legGroundSpeedKmh[2] = 120;
    results.legTrueHeading[2] = 90;
    return results;
}

std::vector<CanvasOperation> ofKind(const RecordingCanvas& canvas, Kind kind,
                                    platform::Color color) {
    std::vector<CanvasOperation> found;
    for (const CanvasOperation& op : canvas.operations()) {
        if (op.kind == kind && op.color == color) {
            found.push_back(op);
        }
    }
    return found;
}

::testing::AssertionResult hasLine(const RecordingCanvas& canvas, platform::Color color, double x1,
                                   double y1, double x2, double y2,
                                   LineStyle style = LineStyle::Solid) {
    for (const CanvasOperation& op : ofKind(canvas, Kind::Line, color)) {
        if (std::abs(op.x1 - x1) < TOLERANCE && std::abs(op.y1 - y1) < TOLERANCE &&
            std::abs(op.x2 - x2) < TOLERANCE && std::abs(op.y2 - y2) < TOLERANCE) {
            if (op.lineStyle != style) {
                return ::testing::AssertionFailure() << "line in the wrong style";
            }
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure()
           << "no line (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
}

const CanvasOperation* textOp(const RecordingCanvas& canvas, const QString& text) {
    return canvas.findText(text);
}

void expectTextAt(const RecordingCanvas& canvas, const QString& text, double x, double y,
                  platform::Color color) {
    const CanvasOperation* op = textOp(canvas, text);
    ASSERT_NE(op, nullptr) << text.toStdString();
    EXPECT_NEAR(op->x1, x, TOLERANCE) << text.toStdString();
    EXPECT_NEAR(op->y1, y, TOLERANCE) << text.toStdString();
    EXPECT_EQ(op->color, color) << text.toStdString();
}

TEST(WindTriangleDrawingTest, BasePictureDrawsTheRoseToScale) {
    RecordingCanvas canvas;
    const double scale = printout::drawWindTriangleBase(canvas, windFromTheWest(), GREY);
    EXPECT_NEAR(scale, 2600.0 / 120, 1e-9);

    const platform::Color black = paletteColor(0);
    const auto circles = ofKind(canvas, Kind::Circle, black);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].x1, 3500);
    EXPECT_EQ(circles[0].y1, 3500);
    EXPECT_EQ(circles[0].x2, 3000);
    EXPECT_TRUE(hasLine(canvas, black, 400, 3500, 6600, 3500, LineStyle::DashDot));
    EXPECT_TRUE(hasLine(canvas, black, 3500, 400, 3500, 6600, LineStyle::DashDot));
    // The 30-degree tick, and its number placed by a brown point.
    EXPECT_TRUE(hasLine(canvas, black, 5025.000153, 858.622607, 4975.000148, 945.225144));
    expectTextAt(canvas, QStringLiteral(" 30 "), 4935.000163, 585.417532, black);
    EXPECT_EQ(canvas.texts().size(), 36u + 1 + 1 + 6) << "numbers, w, scale, legend";

    // The wind arrow right through the centre, with its head, and the bar at W.
    const platform::Color green = paletteColor(2);
    EXPECT_TRUE(hasLine(canvas, green, 600.0, 3499.998493, 6400.0, 3500.000502));
    EXPECT_EQ(ofKind(canvas, Kind::Line, green).size(), 4u);
    EXPECT_TRUE(hasLine(canvas, green, 3933.333333, 3570.000075, 3933.333358, 3430.000075));
    expectTextAt(canvas, QStringLiteral("w"), 3933.333358, 3430.000075, green);

    // Four segments of 10 km/h each.
    std::vector<CanvasOperation> boxes;
    for (const CanvasOperation& op : canvas.operations()) {
        if (op.kind == Kind::Box) {
            boxes.push_back(op);
        }
    }
    ASSERT_EQ(boxes.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(boxes[k].x1, 6000 + k * 10 * scale, TOLERANCE) << k;
        EXPECT_NEAR(boxes[k].x2, 6000 + (k + 1) * 10 * scale, TOLERANCE) << k;
        EXPECT_EQ(boxes[k].y1, 6500);
        EXPECT_EQ(boxes[k].y2, 6520);
        EXPECT_TRUE(boxes[k].filled);
        EXPECT_EQ(boxes[k].fillColor, paletteColor(k % 2 == 0 ? 5 : 3)) << k;
    }
    expectTextAt(canvas, QStringLiteral("10 km Einheiten"), 6000 + 10 * scale, 6520, black);

    // The legend is placed by points that do not show on the window.
    expectTextAt(canvas, QStringLiteral("WINDRICHTUNG"), 6900, 5000, green);
    expectTextAt(canvas, QStringLiteral("TRUE AIRSPEED  TAS"), 6900, 5700, paletteColor(14));
    expectTextAt(canvas, QStringLiteral("KURS MIT WINDEINFLUSS"), 6900, 6150, paletteColor(1));
    EXPECT_EQ(ofKind(canvas, Kind::Point, GREY).size(), 6u);
    EXPECT_FALSE(std::any_of(canvas.operations().begin(), canvas.operations().end(),
                             [](const CanvasOperation& op) { return op.kind == Kind::Clear; }))
        << "the base picture is drawn over the surface";
}

TEST(WindTriangleDrawingTest, CourseOfZeroGoesStraightUp) {
    const planning::RouteResults results = windFromTheWest();
    RecordingCanvas canvas;
    const double scale = printout::windTriangleScale(results);
    printout::drawWindTriangleLeg(canvas, results, 1, scale);

    const platform::Color red = paletteColor(4);
    EXPECT_TRUE(hasLine(canvas, red, 3500, 3500, 3500, 700));
    EXPECT_TRUE(hasLine(canvas, red, 3500, 700, 3547.120108, 800.411199));
    EXPECT_TRUE(hasLine(canvas, red, 3500, 700, 3452.879892, 800.411199));
    expectTextAt(canvas, QStringLiteral("TC1"), 3452.879892, 800.411199, red);

    // The ground-speed bar across the course at G.
    EXPECT_TRUE(hasLine(canvas, red, 3570.0, 1376.669910, 3430.0, 1376.669910));
    expectTextAt(canvas, QStringLiteral("TAS"), 3430.0, 1376.669910, paletteColor(14));

    const platform::Color lightBlue = paletteColor(9);
    EXPECT_TRUE(
        hasLine(canvas, lightBlue, 3933.333333, 3500.000075, 3500, 1376.666667, LineStyle::Dot));
    const auto circles = ofKind(canvas, Kind::Circle, paletteColor(14));
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0].x1, 3933.333333, TOLERANCE);
    EXPECT_NEAR(circles[0].x2, 100 * scale, TOLERANCE);
    EXPECT_EQ(circles[0].lineStyle, LineStyle::Dot);

    EXPECT_TRUE(hasLine(canvas, lightBlue, 3500, 3500, 2917.356671, 761.291043));
    EXPECT_EQ(textOp(canvas, QStringLiteral("TH1"))->color, paletteColor(1));
    EXPECT_EQ(canvas.lines().back().lineStyle, LineStyle::Solid);
}

TEST(WindTriangleDrawingTest, WithoutWindTheAirspeedCircleIsAroundTheCentre) {
    planning::RouteResults results = windFromTheWest();
    results.windSpeedKmh = 0;
    results.legGroundSpeedKmh[1] = 100;
    results.legTrueHeading[1] = 0;
    RecordingCanvas canvas;
    const double scale = printout::drawWindTriangleBase(canvas, results, GREY);
    EXPECT_DOUBLE_EQ(scale, 26);
    // The wind bar sits at the centre.
    EXPECT_TRUE(hasLine(canvas, paletteColor(2), 3500, 3570, 3500.000024, 3430));

    canvas.forget();
    printout::drawWindTriangleLeg(canvas, results, 1, scale);
    const auto circles = ofKind(canvas, Kind::Circle, paletteColor(14));
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].x1, 3500);
    EXPECT_EQ(circles[0].y1, 3500);
    EXPECT_DOUBLE_EQ(circles[0].x2, 2600);
    // G lies on the circle, straight ahead.
    EXPECT_TRUE(hasLine(canvas, paletteColor(9), 3500, 3500, 3500, 900, LineStyle::Dot));
}

TEST(WindTriangleDrawingTest, LegsOverlayEachOther) {
    const planning::RouteResults results = windFromTheWest();
    RecordingCanvas canvas;
    const double scale = printout::drawWindTriangleBase(canvas, results, GREY);
    printout::drawWindTriangleLeg(canvas, results, 1, scale);
    printout::drawWindTriangleLeg(canvas, results, 2, scale);

    const platform::Color red = paletteColor(4);
    EXPECT_TRUE(hasLine(canvas, red, 3500, 3500, 3500, 700));
    EXPECT_TRUE(hasLine(canvas, red, 3500, 3500, 6299.999997, 3499.870285));
    EXPECT_TRUE(canvas.hasText(QStringLiteral("TC1")));
    EXPECT_TRUE(canvas.hasText(QStringLiteral("TC2")));
    EXPECT_TRUE(canvas.hasText(QStringLiteral("TH2")));
    // G of leg 2 lies on the course, 120 km/h out.
    EXPECT_TRUE(hasLine(canvas, red, 6099.999997, 3569.879550, 6099.993511, 3429.879551));
    EXPECT_EQ(ofKind(canvas, Kind::Circle, paletteColor(14)).size(), 2u);
}

TEST(WindTriangleDrawingTest, LegChoiceFollowsTheLastComputation) {
    planning::RouteResults results = windFromTheWest();
    // A longer route computed earlier leaves its legs behind.
    for (int leg = 3; leg <= 6; ++leg) {
        results.legFrom[leg] = QStringLiteral("alt %1").arg(leg);
        results.legTo[leg] = QStringLiteral("alt %1").arg(leg + 1);
    }
    const printout::WindTriangleLegChoice choice = printout::windTriangleLegChoice(results);
    EXPECT_EQ(choice.labels[1], QStringLiteral("Aachen-Merzbrück    "));
    EXPECT_EQ(choice.labels[2], QStringLiteral("Bonn-Hangelar       "));
    EXPECT_EQ(choice.labels[4], QStringLiteral("Koblenz-Winningen   "));
    for (int leg = 1; leg <= 6; ++leg) {
        EXPECT_EQ(choice.optionVisible[leg], leg <= 2) << leg;
    }
    for (int label = 5; label <= 12; ++label) {
        EXPECT_TRUE(choice.labels[label].isEmpty()) << label;
    }
}

TEST(WindTriangleDrawingTest, PrintedPageIsBlackWithTheFiguresOfTheLeg) {
    const planning::RouteResults results = windFromTheWest();
    RecordingCanvas page;
    printout::printWindTriangle(page, results, 1);

    const platform::Color black = paletteColor(0);
    const platform::Color white = paletteColor(15);
    // Tick numbers sit further left than on the screen, placed by white
    // points; the 90 starts where the axis ends.
    expectTextAt(page, QStringLiteral(" 30 "), 4775.000163, 585.417532, black);
    expectTextAt(page, QStringLiteral(" 90 "), 6600, 3400, black);
    // The wind arrow dotted in black, its bar still green, and its letter
    // just above the arrow that runs through the bar's end.
    EXPECT_TRUE(hasLine(page, black, 600.0, 3499.998493, 6400.0, 3500.000502, LineStyle::Dot));
    EXPECT_TRUE(hasLine(page, paletteColor(2), 3933.333333, 3570.000075, 3933.333358, 3430.000075));
    const CanvasOperation* windLetter = textOp(page, QStringLiteral("w"));
    ASSERT_NE(windLetter, nullptr);
    EXPECT_EQ(windLetter->color, black);
    EXPECT_LT(std::hypot(windLetter->x1 - 3933.333358, windLetter->y1 - 3430.000075), 200);
    EXPECT_LE(windLetter->y1 + page.lineHeight, 3500);

    const double step = 10 * 2600.0 / 120;
    EXPECT_TRUE(hasLine(page, black, 6000, 6500, 6000 + step, 6500));
    EXPECT_TRUE(hasLine(page, black, 6000 + step, 6520, 6000 + 2 * step, 6520));
    EXPECT_TRUE(hasLine(page, black, 6000 + 2 * step, 6500, 6000 + 3 * step, 6500));
    EXPECT_TRUE(hasLine(page, black, 6000 + 3 * step, 6520, 6000 + 4 * step, 6520));
    // The legend under the segments, clear of the lower edge.
    expectTextAt(page, QStringLiteral("10 km Einheiten"), 6000 + step, 6540, black);

    const struct {
        double y;
        const char* text;
    } column[] = {
        {1000, "Dies ist das Winddreieck"},
        {1250, "für die Flugstrecke:"},
        {1600, "Aachen-Merzbrück    "},
        {1850, "nach"},
        {2100, "Bonn-Hangelar       "},
        {2750, "Windrichtung  = w"},
        {3000, "True Course   = TC "},
        {3200, "(Kartenkurs)"},
        {3450, "True Airspeed = TAS"},
        {3700, "True Heading  = TH"},
        {3900, "Kurs mit Windeinfluss"},
        {4500, "w   = 90 Grad"},
        {4750, "TC  = 0 Grad"},
        {5000, "TH  = 348 Grad"},
        {5250, "TAS = 100 km/h"},
        {5500, "Groundspeed = 98 km/h"},
    };
    for (const auto& line : column) {
        expectTextAt(page, QString::fromUtf8(line.text), 7400, line.y, black);
    }
    EXPECT_EQ(ofKind(page, Kind::Point, white).size(), 36u + 16);

    // The leg without its number; on paper "TAS" is red.
    const platform::Color red = paletteColor(4);
    EXPECT_TRUE(hasLine(page, red, 3500, 3500, 3500, 700));
    ASSERT_NE(textOp(page, QStringLiteral("TC")), nullptr);
    EXPECT_EQ(textOp(page, QStringLiteral("TC"))->color, red);
    ASSERT_NE(textOp(page, QStringLiteral("TAS")), nullptr);
    EXPECT_EQ(textOp(page, QStringLiteral("TAS"))->color, red);
    ASSERT_NE(textOp(page, QStringLiteral("TH")), nullptr);
    EXPECT_EQ(textOp(page, QStringLiteral("TH"))->color, paletteColor(1));
    EXPECT_FALSE(page.hasText(QStringLiteral("TC1")));
    EXPECT_TRUE(hasLine(page, paletteColor(9), 3500, 3500, 2917.356671, 761.291043));
}

// On paper the labels of the leg, the wind's letter, the 90 of the rose and
// the legend of the scale are crossed by no line, no circle and no other
// text, for winds from every side and courses all round: the heading lies
// close to the course, the bars' ends often on a line, the 90 at the end of
// the axis and the legend under the scale's segments.
TEST(WindTriangleDrawingTest, PrintedLabelsAreCrossedByNothing) {
    struct Box {
        double left, top, right, bottom;
        bool contains(double x, double y) const {
            return x > left && x < right && y > top && y < bottom;
        }
    };
    int pages = 0;
    for (const double windTo : {0.0, 90.0, 200.0, 300.0}) {
        for (const double windKmh : {15.0, 45.0}) {
            for (int course = 0; course < 360; course += 15) {
                planning::RouteResults results = windFromTheWest();
                results.windToDirection = windTo;
                results.windSpeedKmh = windKmh;
                const planning::WindSolution solution =
                    planning::solveWindTriangle(course, windTo, windKmh, 100);
                results.legTrueCourse[1] = course;
                results.legTrueHeading[1] = int(std::lround(solution.trueHeading)) % 360;
                results.legGroundSpeedKmh[1] = int(std::lround(solution.groundSpeedKmh));
                RecordingCanvas page;
                printout::printWindTriangle(page, results, 1);
                ++pages;
                const std::string trace = "wind to " + std::to_string(int(windTo)) + " at " +
                                          std::to_string(int(windKmh)) + ", course " +
                                          std::to_string(course);
                std::vector<Box> texts;
                for (const CanvasOperation& op : page.texts()) {
                    if (!op.text.trimmed().isEmpty()) {
                        texts.push_back({op.x1, op.y1, op.x2, op.y1 + page.lineHeight});
                    }
                }
                for (const char* label : {"TC", "TH", "TAS", "w", " 90 ", "10 km Einheiten"}) {
                    const CanvasOperation* op = page.findText(QString::fromLatin1(label));
                    ASSERT_NE(op, nullptr) << label;
                    const Box box{op->x1, op->y1, op->x2, op->y1 + page.lineHeight};
                    // Lines, box edges and circles, walked in steps of 5 twips.
                    bool crossed = false;
                    const auto walk = [&](double x1, double y1, double x2, double y2) {
                        if (std::max(x1, x2) < box.left || std::min(x1, x2) > box.right ||
                            std::max(y1, y2) < box.top || std::min(y1, y2) > box.bottom) {
                            return;
                        }
                        const int steps = 1 + int(std::hypot(x2 - x1, y2 - y1) / 5);
                        for (int i = 0; i <= steps && !crossed; ++i) {
                            crossed = box.contains(x1 + (x2 - x1) * i / steps,
                                                   y1 + (y2 - y1) * i / steps);
                        }
                    };
                    for (const CanvasOperation& drawn : page.operations()) {
                        if (drawn.kind == Kind::Line) {
                            walk(drawn.x1, drawn.y1, drawn.x2, drawn.y2);
                        } else if (drawn.kind == Kind::Box) {
                            walk(drawn.x1, drawn.y1, drawn.x2, drawn.y1);
                            walk(drawn.x2, drawn.y1, drawn.x2, drawn.y2);
                            walk(drawn.x1, drawn.y2, drawn.x2, drawn.y2);
                            walk(drawn.x1, drawn.y1, drawn.x1, drawn.y2);
                        } else if (drawn.kind == Kind::Circle) {
                            const int steps = 1 + int(2 * M_PI * drawn.x2 / 5);
                            for (int i = 0; i < steps && !crossed; ++i) {
                                const double a = 2 * M_PI * i / steps;
                                crossed = box.contains(drawn.x1 + drawn.x2 * std::cos(a),
                                                       drawn.y1 + drawn.x2 * std::sin(a));
                            }
                        }
                    }
                    EXPECT_FALSE(crossed) << label << ", " << trace;
                    int over = 0;
                    for (const Box& other : texts) {
                        over += box.left < other.right && other.left < box.right &&
                                box.top < other.bottom && other.top < box.bottom;
                    }
                    EXPECT_EQ(over, 1) << label << " lies over another text, " << trace;
                }
            }
        }
    }
    EXPECT_EQ(pages, 4 * 2 * 24);
}

}  // namespace
