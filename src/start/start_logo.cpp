#include "start/start_logo.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace start {

namespace {

using platform::Color;

constexpr Color SKY{170, 210, 255};
constexpr Color INK = platform::paletteColor(1);
constexpr Color RING_GREY = platform::paletteColor(8);
constexpr Color AIRCRAFT_RED{200, 0, 0};

// Below this ring size the letters would be a smudge (the window icon).
constexpr double SMALLEST_LETTERED_RADIUS = 300;

void letter(platform::Canvas& canvas, const QString& text, double centreX, double centreY) {
    canvas.moveTo(centreX - canvas.textWidth(text) / 2, centreY - canvas.textHeight() / 2);
    canvas.print(text);
}

}  // namespace

void drawStartLogo(platform::Canvas& canvas, double width, double height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const double right = width - 15;  // the last pixel column and row
    const double bottom = height - 15;
    const double cx = width / 2;
    const double cy = height / 2;
    // The wings reach 1.3 radii to either side; they must stay in the picture.
    const double r = std::min(height * 0.40, width / 2.9);

    canvas.setLineStyle(platform::LineStyle::Solid);
    canvas.setLineWidth(1);
    canvas.box(0, 0, right, bottom, INK, SKY);

    // Course line from a start field at the lower left to a goal at the upper right.
    canvas.setLineStyle(platform::LineStyle::Dash);
    const double fieldRadius = std::max(15.0, height * 0.03);
    const double startX = width * 0.08 + fieldRadius;
    const double startY = height * 0.86 - fieldRadius;
    const double goalX = width * 0.92 - fieldRadius;
    const double goalY = height * 0.14 + fieldRadius;
    canvas.line(startX, startY, goalX, goalY, INK);
    canvas.setLineStyle(platform::LineStyle::Solid);
    canvas.circle(startX, startY, fieldRadius, INK, platform::WHITE);
    canvas.circle(goalX, goalY, fieldRadius, INK, platform::WHITE);

    // Compass rose: ring, a tick every 30 degrees in the ring's band, the
    // four points heavier and lettered inside it.
    canvas.circle(cx, cy, r, INK, platform::WHITE);
    canvas.circle(cx, cy, r * 0.82, RING_GREY);
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const double angle = degrees * std::numbers::pi / 180;
        canvas.setLineWidth(degrees % 90 == 0 ? 2 : 1);
        canvas.line(cx + r * 0.82 * std::sin(angle), cy - r * 0.82 * std::cos(angle),
                    cx + r * std::sin(angle), cy - r * std::cos(angle), INK);
    }
    canvas.setLineWidth(1);
    if (r >= SMALLEST_LETTERED_RADIUS) {
        canvas.setFont(QStringLiteral("MS Sans Serif"), 6, true);
        canvas.setTextColor(INK);
        letter(canvas, QStringLiteral("N"), cx, cy - r * 0.66);
        letter(canvas, QStringLiteral("S"), cx, cy + r * 0.66);
        letter(canvas, QStringLiteral("W"), cx - r * 0.64, cy + r * 0.1);
        letter(canvas, QStringLiteral("O"), cx + r * 0.64, cy + r * 0.1);
    }

    // The ultralight from above, nose to the north: high wing, slim
    // fuselage, tailplane and a two-blade propeller.
    canvas.box(cx - r * 1.3, cy - r * 0.3, cx + r * 1.3, cy - r * 0.14, AIRCRAFT_RED, AIRCRAFT_RED);
    canvas.box(cx - r * 0.05, cy - r * 0.44, cx + r * 0.05, cy + r * 0.46, AIRCRAFT_RED,
               AIRCRAFT_RED);
    canvas.box(cx - r * 0.3, cy + r * 0.36, cx + r * 0.3, cy + r * 0.46, AIRCRAFT_RED,
               AIRCRAFT_RED);
    canvas.setLineWidth(2);
    canvas.line(cx - r * 0.22, cy - r * 0.49, cx + r * 0.22, cy - r * 0.49, platform::BLACK);
    canvas.setLineWidth(1);
    canvas.circle(cx, cy - r * 0.46, std::max(15.0, r * 0.05), platform::BLACK, platform::BLACK);
}

}  // namespace start
