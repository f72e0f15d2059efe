#include "planning/wind_rose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "support/recording_canvas.h"
#include "windows/shared_state.h"

namespace {

using Kind = support::CanvasOperation::Kind;

TEST(WindRoseTest, RoseHasFramesAxesCirclesStarAndLetters) {
    support::RecordingCanvas canvas;
    planning::drawWindRose(canvas);
    std::vector<support::CanvasOperation> boxes, circles;
    for (const auto& op : canvas.operations()) {
        if (op.kind == Kind::Box) {
            boxes.push_back(op);
        } else if (op.kind == Kind::Circle) {
            circles.push_back(op);
        }
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(std::vector<double>({boxes[0].x1, boxes[0].y1, boxes[0].x2, boxes[0].y2}),
              std::vector<double>({100, 550, 2850, 3500}));
    EXPECT_EQ(std::vector<double>({boxes[1].x1, boxes[1].y1, boxes[1].x2, boxes[1].y2}),
              std::vector<double>({150, 500, 2900, 3450}));
    ASSERT_EQ(circles.size(), 2u);
    for (const auto& circle : circles) {
        EXPECT_EQ(std::make_pair(circle.x1, circle.y1), std::make_pair(1500.0, 2000.0));
        EXPECT_EQ(circle.color, platform::BLACK);
    }
    EXPECT_EQ(circles[0].x2, 1000);
    EXPECT_EQ(circles[1].x2, 1030);

    // The axes, then the star: dark red and dark blue alternate in pairs.
    const platform::Color black = platform::BLACK;
    const platform::Color red = platform::paletteColor(4);
    const platform::Color blue = platform::paletteColor(1);
    EXPECT_EQ(red, platform::Color::fromBgr(0x000080));
    EXPECT_EQ(blue, platform::Color::fromBgr(0x800000));
    struct Line {
        double x1, y1, x2, y2;
        platform::Color color;
    };
    const std::vector<Line> expected = {
        {1500, 1000, 1500, 3000, black}, {500, 2000, 2500, 2000, black},
        {1500, 1000, 1300, 1800, red},   {1300, 1800, 500, 2000, red},
        {500, 2000, 1300, 2200, blue},   {1300, 2200, 1500, 3000, blue},
        {1500, 3000, 1700, 2200, red},   {1700, 2200, 2500, 2000, red},
        {2500, 2000, 1700, 1800, blue},  {1700, 1800, 1500, 1000, blue},
    };
    const auto lines = canvas.lines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Line& e = expected[i];
        EXPECT_EQ(std::vector<double>({lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2}),
                  std::vector<double>({e.x1, e.y1, e.x2, e.y2}))
            << i;
        EXPECT_EQ(lines[i].color, e.color) << i;
    }

    struct Letter {
        const char* text;
        double x, y;
    };
    for (const Letter& letter : {Letter{"N", 1580, 1000}, Letter{"S", 1270, 2760},
                                 Letter{"W", 550, 1750}, Letter{"O", 2330, 2030}}) {
        const auto* op = canvas.findText(QString::fromLatin1(letter.text));
        ASSERT_NE(op, nullptr) << letter.text;
        EXPECT_EQ(op->x1, letter.x);
        EXPECT_EQ(op->y1, letter.y);
        EXPECT_EQ(op->fontPoints, 12);
        EXPECT_EQ(op->color, platform::BLACK);
    }
}

TEST(WindRoseTest, MarkStandsTwelveHundredTwipsTowardsTheWind) {
    planning::FlightParameters flight;
    flight.windRoseDirection = 90;
    planning::updateWindMark(flight);
    EXPECT_NEAR(flight.windMarkX, 1200, 0.01);
    EXPECT_NEAR(flight.windMarkY, 0, 0.2);  // the rose's pi is 3.1415
    support::RecordingCanvas canvas;
    planning::drawWindMark(canvas, flight);
    const auto* mark = canvas.findText(QStringLiteral("X"));
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->x1, 2620, 0.01);
    EXPECT_NEAR(mark->y1, 1880, 0.2);
}

TEST(WindRoseTest, ClicksGiveTheDirectionRoundedToFive) {
    struct Case {
        double x, y;
        int direction;
    };
    const std::vector<Case> cases = {
        {2000, 1500, 45},   // right and above
        {1000, 2500, 225},  // left and below
        {1500, 1000, 0},   {2500, 2000, 90}, {1500, 3000, 180},
        {500, 2000, 270},  {1490, 1000, 0},  // 360 becomes 0
        {1450, 1000, 360},                   // 358, rounded up again
        {2000, 2400, 130},                   // 180 - Int(51.3) = 129
    };
    for (const Case& c : cases) {
        windows::SharedState state;
        state.flight.windRoseDirection = 90;
        planning::updateWindMark(state.flight);
        const double oldX = state.flight.windMarkX;
        const double oldY = state.flight.windMarkY;
        support::RecordingCanvas canvas;
        EXPECT_TRUE(planning::windRoseClick(canvas, state.flight, c.x, c.y)) << c.x << "," << c.y;
        EXPECT_EQ(state.flight.windRoseDirection, c.direction) << c.x << "," << c.y;
        EXPECT_EQ(state.flight.windDirectionText,
                  c.direction == 0 ? QStringLiteral(" 0") : QStringLiteral(" %1").arg(c.direction));

        // The old mark is painted over in the background first, then the new one drawn.
        const auto& ops = canvas.operations();
        ASSERT_GE(ops.size(), 2u);
        EXPECT_EQ(ops[0].kind, Kind::Box);
        EXPECT_TRUE(ops[0].filled);
        EXPECT_EQ(ops[0].fillColor, platform::LIGHT_GREY);
        EXPECT_NEAR(ops[0].x1, 1420 + oldX, 0.01);
        EXPECT_NEAR(ops[0].y1, 1880 - oldY, 0.01);
        EXPECT_NEAR(ops[0].x2, 1600 + oldX, 0.01);
        EXPECT_NEAR(ops[0].y2, 2100 - oldY, 0.01);
        EXPECT_EQ(ops.back().text, QStringLiteral("X"));
        const double angle = c.direction * 3.1415 / 180;
        EXPECT_NEAR(ops.back().x1, 1420 + std::sin(angle) * 1200, 0.01);
        EXPECT_NEAR(ops.back().y1, 1880 - std::cos(angle) * 1200, 0.01);
    }
}

TEST(WindRoseTest, ClicksOutsideTheRectangleOrOnTheCentreChangeNothing) {
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {100, 2000}, {2850, 2000}, {1500, 550}, {1500, 3500}, {3000, 1000}, {1500, 2000}}) {
        windows::SharedState state;
        state.flight.windRoseDirection = 40;
        state.flight.windDirectionText = QStringLiteral(" 40");
        support::RecordingCanvas canvas;
        EXPECT_FALSE(planning::windRoseClick(canvas, state.flight, x, y)) << x << "," << y;
        EXPECT_EQ(state.flight.windRoseDirection, 40);
        EXPECT_EQ(state.flight.windDirectionText, QStringLiteral(" 40"));
        EXPECT_TRUE(canvas.operations().empty());
    }
}

TEST(WindRoseTest, DeviationValuesAreWrittenInRedOverTheBackground) {
    common::OneBased<double, 12> table;
    for (int i = 1; i <= 12; ++i) {
        table[i] = i - 4;
    }
    support::RecordingCanvas canvas;
    planning::drawDeviationTable(canvas, table);
    const auto& ops = canvas.operations();
    std::vector<support::CanvasOperation> values;
    for (const auto& op : ops) {
        if (op.kind == Kind::Text && op.color == platform::RED) {
            values.push_back(op);
        }
    }
    ASSERT_EQ(values.size(), 12u);
    for (int i = 1; i <= 12; ++i) {
        const auto& value = values[i - 1];
        const int column = i <= 6 ? i : i - 6;
        EXPECT_EQ(value.x1, -310 + 320 * column) << i;
        EXPECT_EQ(value.y1, i <= 6 ? 220 : 700) << i;
        EXPECT_EQ(value.text,
                  i - 4 < 0 ? QStringLiteral("%1").arg(i - 4) : QStringLiteral(" %1").arg(i - 4));
    }
    // Nothing is drawn after the values, so no part of the picture hides them.
    EXPECT_TRUE(std::equal(values.begin(), values.end(), ops.end() - 12,
                           [](const auto& a, const auto& b) { return a.text == b.text; }));
    EXPECT_TRUE(canvas.hasText(QStringLiteral("180")));
    EXPECT_TRUE(canvas.hasText(QStringLiteral("360")));
}

TEST(WindRoseTest, WindFlagsStayInTheirSquareAndFillWithTheWind) {
    int previousFill = -1;
    for (int knots = 0; knots <= 30; knots += 5) {
        support::RecordingCanvas canvas;
        planning::drawWindFlag(canvas, knots, 600);
        int fill = 0;
        for (const auto& op : canvas.operations()) {
            if (op.kind == Kind::Line || op.kind == Kind::Circle) {
                for (double v : {op.x1, op.y1}) {
                    EXPECT_GE(v, 0) << knots;
                    EXPECT_LE(v, 600) << knots;
                }
            }
            if (op.kind == Kind::Line && op.color == platform::WHITE) {
                ++fill;
            }
            if (op.kind == Kind::Line && op.color.red > 200 && op.color.green < 100) {
                ++fill;
            }
        }
        EXPECT_GE(fill, previousFill) << knots;
        if (knots > 0 && knots <= 25) {
            EXPECT_GT(fill, previousFill) << knots;
        }
        previousFill = fill;
        const auto texts = canvas.texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_TRUE(texts[0].text.startsWith(QStringLiteral("%1 ").arg(knots))) << knots;
    }
}

}  // namespace
