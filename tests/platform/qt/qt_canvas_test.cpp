#include "platform/qt/qt_canvas.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <utility>
#include <vector>

#include "platform/qt/control_style.h"

namespace {

using platform::Color;
using platform::QtCanvas;

constexpr int DOTS_PER_METER_96 = 3780;
constexpr double SCREEN = 1.0 / 15;

QImage whiteImage(int width, int height, int dotsPerMeter = DOTS_PER_METER_96) {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

Color pixel(const QImage& image, int x, int y) {
    return platform::fromQColor(image.pixelColor(x, y));
}

// The bounding box of every pixel that is not white.
QRect inkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

class QtCanvasTest : public ::testing::Test {
  protected:
    QImage image = whiteImage(200, 120);
    QtCanvas canvas{image, SCREEN, platform::WHITE};
};

TEST_F(QtCanvasTest, TwipsBecomePixelsAtFifteenPerPixel) {
    canvas.line(150, 300, 1500, 300, platform::RED);
    canvas.box(1650, 300, 2250, 900, platform::BLACK, platform::YELLOW);

    EXPECT_EQ(pixel(image, 10, 20), platform::RED);
    EXPECT_EQ(pixel(image, 99, 20), platform::RED);
    EXPECT_EQ(pixel(image, 50, 23), platform::WHITE);
    EXPECT_EQ(pixel(image, 5, 20), platform::WHITE);

    EXPECT_EQ(pixel(image, 130, 40), platform::YELLOW);  // inside the box
    EXPECT_EQ(pixel(image, 110, 40), platform::BLACK);   // its left edge
    EXPECT_EQ(pixel(image, 130, 60), platform::BLACK);   // its bottom edge
    EXPECT_EQ(pixel(image, 155, 40), platform::WHITE);   // right of it
    EXPECT_EQ(inkBounds(image), QRect(QPoint(10, 20), QPoint(150, 60)));
}

TEST_F(QtCanvasTest, LineWidthIsInPixelsAndStylesLeaveGaps) {
    canvas.setLineWidth(3);
    canvas.line(150, 300, 2850, 300, platform::BLACK);
    for (int y : {19, 20, 21}) {
        EXPECT_EQ(pixel(image, 100, y), platform::BLACK) << "row " << y;
    }
    EXPECT_EQ(pixel(image, 100, 23), platform::WHITE);

    for (platform::LineStyle style :
         {platform::LineStyle::Dash, platform::LineStyle::Dot, platform::LineStyle::DashDot}) {
        image.fill(Qt::white);
        canvas.setLineWidth(1);
        canvas.setLineStyle(style);
        canvas.line(150, 900, 2850, 900, platform::BLACK);
        int inked = 0;
        for (int x = 10; x < 190; ++x) {
            inked += pixel(image, x, 60) == platform::BLACK ? 1 : 0;
        }
        EXPECT_GT(inked, 20) << int(style);
        EXPECT_LT(inked, 170) << "a broken line has gaps, style " << int(style);
    }
}

TEST_F(QtCanvasTest, CircleIsFilledAndPointMovesThePosition) {
    canvas.circle(1500, 900, 450, platform::BLACK, platform::RED);
    EXPECT_EQ(pixel(image, 100, 60), platform::RED);
    EXPECT_EQ(pixel(image, 100, 95), platform::WHITE);
    const QRect ring = inkBounds(image);
    EXPECT_NEAR(ring.left(), 70, 1);
    EXPECT_NEAR(ring.right(), 130, 1);

    canvas.point(2700, 1650, platform::BLACK);
    EXPECT_EQ(pixel(image, 180, 110), platform::BLACK);
    EXPECT_DOUBLE_EQ(canvas.currentX(), 2700);
    EXPECT_DOUBLE_EQ(canvas.currentY(), 1650);
}

TEST_F(QtCanvasTest, TextHangsBelowThePositionAndAdvancesIt) {
    canvas.setFont(QStringLiteral("MS Sans Serif"), 12, false);
    canvas.moveTo(300, 150);
    const double width = canvas.textWidth(QStringLiteral("HH"));
    canvas.print(QStringLiteral("HH"));

    const QRect ink = inkBounds(image);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.top(), 10);  // nothing above the position
    EXPECT_LE(ink.top(), 10 + 8);
    EXPECT_GE(ink.left(), 20);
    EXPECT_LE(ink.right(), 20 + width / 15 + 1);
    EXPECT_LE(ink.bottom(), 10 + canvas.textHeight() / 15);
    EXPECT_DOUBLE_EQ(canvas.currentX(), 300 + width);
    EXPECT_DOUBLE_EQ(canvas.currentY(), 150);

    canvas.endLine();
    EXPECT_DOUBLE_EQ(canvas.currentX(), 0);
    EXPECT_DOUBLE_EQ(canvas.currentY(), 150 + canvas.textHeight());
}

TEST_F(QtCanvasTest, TextWidthsFollowTheFontMeasuredAgain) {
    const QString text = QStringLiteral("Flugplatz");
    QImage page = whiteImage(600, 300, int(300 / 0.0254 + 0.5));
    QtCanvas printed(page, 300.0 / 1440, platform::WHITE);
    std::vector<double> widths;
    for (const auto& [points, bold] : {std::pair{8.25, false}, {16.5, false}, {8.25, true}}) {
        for (QtCanvas* target : {&canvas, &printed}) {
            target->setFont(QStringLiteral("MS Sans Serif"), points, bold);
            const double width = target->textWidth(text);
            EXPECT_DOUBLE_EQ(target->textWidth(text), width);
            QPaintDevice* device = target == &printed ? &page : &image;
            EXPECT_DOUBLE_EQ(width, QFontMetricsF(target->font(), device).horizontalAdvance(text) /
                                        target->unitsPerTwip());
            widths.push_back(width);
        }
    }
    EXPECT_GT(widths[2], 1.8 * widths[0]);  // twice the size
    EXPECT_GT(widths[4], widths[0]);        // bold
    // Back at the first font on the screen.
    canvas.setFont(QStringLiteral("MS Sans Serif"), 8.25, false);
    EXPECT_DOUBLE_EQ(canvas.textWidth(text), widths[0]);
}

TEST_F(QtCanvasTest, TextSizeInTwipsDoesNotDependOnTheDevice) {
    // A page at 300 dpi measures the same text as the screen does.
    QImage page = whiteImage(600, 300, int(300 / 0.0254 + 0.5));
    QtCanvas printed(page, 300.0 / 1440, platform::WHITE);
    for (QtCanvas* target : {&canvas, &printed}) {
        target->setFont(QStringLiteral("Courier"), 12, false);
    }
    const QString text = QStringLiteral("Flugplan 123");
    EXPECT_NEAR(printed.textWidth(text), canvas.textWidth(text), canvas.textWidth(text) * 0.08);
    EXPECT_NEAR(printed.textHeight(), canvas.textHeight(), canvas.textHeight() * 0.1);
    // 12 points are 240 twips; the line is a little higher than the font.
    EXPECT_GE(canvas.textHeight(), 240);
    EXPECT_LE(canvas.textHeight(), 360);

    printed.line(0, 720, 2880, 720, platform::BLACK);  // half an inch down, two across
    EXPECT_EQ(pixel(page, 599, 150), platform::BLACK);
    EXPECT_EQ(pixel(page, 300, 147), platform::WHITE);
}

TEST_F(QtCanvasTest, ClearPaintsTheBackgroundAndGoesHome) {
    canvas.box(0, 0, 1500, 1500, platform::BLACK, platform::BLACK);
    canvas.moveTo(900, 900);
    canvas.setBackground(platform::YELLOW);
    canvas.clear();
    EXPECT_EQ(pixel(image, 50, 50), platform::YELLOW);
    EXPECT_EQ(pixel(image, 199, 119), platform::YELLOW);
    EXPECT_DOUBLE_EQ(canvas.currentX(), 0);
    EXPECT_DOUBLE_EQ(canvas.currentY(), 0);
}

constexpr Color NAVY = platform::paletteColor(1);

// What each primitive sets (antialiasing, a fill, a pen, a font) must not
// carry over to the next one when a drawing keeps its painter open.
void drawEveryPrimitive(platform::Canvas& target) {
    target.clear();
    target.circle(600, 600, 450, platform::BLACK, platform::RED);
    target.setLineStyle(platform::LineStyle::Dot);
    target.line(0, 150, 2850, 1650, platform::BLACK);
    target.setLineStyle(platform::LineStyle::Solid);
    target.box(1500, 150, 2700, 900, NAVY);
    target.polyline({{300, 1200}, {1200, 1650}, {2100, 1200}}, platform::RED, false);
    target.setFont(QStringLiteral("MS Sans Serif"), 10, true);
    target.moveTo(1200, 900);
    target.print(QStringLiteral("Ab"));
    target.circle(2400, 1350, 200, NAVY);
    target.point(150, 1650, platform::BLACK);
}

TEST_F(QtCanvasTest, ADrawingPaintsWhatItsPrimitivesPaintOneByOne) {
    drawEveryPrimitive(canvas);

    QImage kept = whiteImage(200, 120);
    QtCanvas keeping(kept, SCREEN, platform::WHITE);
    int before = 0;
    int after = 0;
    keeping.setDrawingHooks([&] { ++before; }, [&] { ++after; });
    {
        const platform::CanvasDrawing drawing(keeping);
        {
            const platform::CanvasDrawing nested(keeping);
            drawEveryPrimitive(keeping);
        }
        EXPECT_EQ(after, 0) << "the outer drawing still runs";
    }
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(kept, image);

    // Without a drawing each primitive runs the hooks again.
    keeping.line(0, 0, 150, 150, platform::BLACK);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
}

}  // namespace
