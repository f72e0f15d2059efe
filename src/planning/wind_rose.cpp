#include "planning/wind_rose.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/number_text.h"
#include "platform/canvas.h"

namespace planning {

namespace {

using platform::Color;

// The rose works with this value of pi; directions and marks must agree
// with the figures it has always produced.
constexpr double ROSE_PI = 3.1415;

constexpr Color STAR_RED = platform::paletteColor(4);
constexpr Color STAR_BLUE = platform::paletteColor(1);
constexpr double LETTER_POINTS = 12;

// The top left of the "X" lies this far left of and above the mark's point.
constexpr double MARK_LEFT = ROSE_CENTRE_X - 80;
constexpr double MARK_TOP = ROSE_CENTRE_Y - 120;

constexpr double CLICK_LEFT = 100;
constexpr double CLICK_RIGHT = 2850;
constexpr double CLICK_TOP = 550;
constexpr double CLICK_BOTTOM = 3500;

const QString SANS = QStringLiteral("MS Sans Serif");

void write(platform::Canvas& canvas, double x, double y, const QString& text) {
    canvas.moveTo(x, y);
    canvas.print(text);
}

int directionOfClick(double dx, double dy) {
    if (dy == 0) {
        return dx > 0 ? 270 : 90;
    }
    const long long a = common::intPart(std::atan(dx / dy) * 180 / ROSE_PI);
    long long direction = 0;
    if (dy >= 0 && dx <= 0) {
        direction = -a;
    } else if (dy < 0) {
        direction = 180 - a;
    } else {
        direction = 360 - a;
    }
    if (direction == 360) {
        direction = 0;
    }
    // The nearest multiple of 5, halves upwards; 358 becomes 360 again.
    return int(common::intPart(double(direction) * 2 / 10 + 0.5) * 5);
}

// Deviation picture layout: six columns of 320 twips, each block a small
// heading band over its row of values.
constexpr int TABLE_COLUMNS = airfields::DEVIATION_COUNT / 2;
constexpr double TABLE_WIDTH = 1950;
constexpr double TABLE_HEIGHT = 990;
constexpr double COLUMN_WIDTH = 320;
constexpr double FIRST_VALUE_X = -310;
constexpr double UPPER_VALUE_Y = 220;
constexpr double LOWER_VALUE_Y = 700;
constexpr double BAND_HEIGHT = 190;
constexpr double UPPER_BAND_Y = 0;
constexpr double LOWER_BAND_Y = 470;
constexpr double HEADING_OFFSET_X = 40;
constexpr double HEADING_OFFSET_Y = 25;
constexpr Color PANEL_BAND = Color::fromBgr(0x00F4ECE6);
constexpr Color GRID = Color::fromBgr(0x00D8D0C8);
constexpr Color HEADING_TEXT = platform::paletteColor(8);

double valueX(int column) {
    return FIRST_VALUE_X + COLUMN_WIDTH * column;
}

// Wind sock geometry, as fractions of the picture's size.
constexpr double POLE_X = 0.16;
constexpr double POLE_TOP = 0.16;
constexpr double POLE_BOTTOM = 0.92;
constexpr double SOCK_LENGTH = 0.70;
constexpr double SOCK_MOUTH = 0.11;  // half width at the pole
constexpr double SOCK_TAIL = 0.05;   // half width at the open end
constexpr int SOCK_SEGMENTS = 5;
constexpr int KNOTS_PER_SEGMENT = 5;
constexpr double HANGING_ANGLE = 78;  // degrees below the horizontal in calm air
constexpr double SLACK_ANGLE = 80;    // an empty segment hangs almost straight down
constexpr double SLACK_WIDTH = 0.45;  // and is flat
constexpr double SLACK_LENGTH = 0.8;  // and crumpled
constexpr double FULL_WIND_KNOTS = 30;
constexpr double STROKE_STEP = 6;  // twips, finer than a screen pixel

constexpr Color POLE = platform::paletteColor(8);
constexpr Color SOCK_OUTLINE = platform::paletteColor(4);
constexpr Color SOCK_RED = Color::fromBgr(0x002040E0);
constexpr Color SOCK_WHITE = platform::WHITE;
constexpr Color SLACK_RED = Color::fromBgr(0x008890C0);
constexpr Color SLACK_WHITE = Color::fromBgr(0x00E0E0E0);
constexpr Color SLACK_OUTLINE = Color::fromBgr(0x00707070);

struct Point {
    double x;
    double y;
};

// One straight piece of the sock: from `origin` along the direction
// `degrees` below the horizontal, `length` long, its half width going from
// `startWidth` to `endWidth`.
struct SockPiece {
    Point origin;
    double degrees;
    double length;
    double startWidth;
    double endWidth;

    Point axis() const {
        const double angle = degrees * std::numbers::pi / 180;
        return {std::cos(angle), std::sin(angle)};
    }
    Point at(double along, double across) const {
        const Point u = axis();
        return {origin.x + u.x * along - u.y * across, origin.y + u.y * along + u.x * across};
    }
    double widthAt(double along) const {
        // In calm air the full part has no length; only its mouth ring is drawn.
        return length > 0 ? startWidth + (endWidth - startWidth) * along / length : startWidth;
    }
};

void drawAcross(platform::Canvas& canvas, const SockPiece& piece, double along, Color colour) {
    const double w = piece.widthAt(along);
    const Point a = piece.at(along, -w);
    const Point b = piece.at(along, w);
    canvas.line(a.x, a.y, b.x, b.y, colour);
}

// Stripes of alternating colour, filled with strokes across the axis, then
// the two sides; `firstStripe` keeps the colours running on.
void drawSockPiece(platform::Canvas& canvas, const SockPiece& piece, int stripes, int firstStripe,
                   Color red, Color white, Color outline) {
    const double stripeLength = piece.length / stripes;
    for (int stripe = 0; stripe < stripes; ++stripe) {
        const Color colour = (firstStripe + stripe) % 2 == 0 ? red : white;
        const double end = (stripe + 1) * stripeLength;
        for (double along = stripe * stripeLength; along < end; along += STROKE_STEP) {
            drawAcross(canvas, piece, along, colour);
        }
    }
    for (const double side : {-1.0, 1.0}) {
        const Point a = piece.at(0, side * piece.startWidth);
        const Point b = piece.at(piece.length, side * piece.endWidth);
        canvas.line(a.x, a.y, b.x, b.y, outline);
    }
    drawAcross(canvas, piece, piece.length, outline);
}

}  // namespace

void drawWindRose(platform::Canvas& canvas) {
    canvas.setLineStyle(platform::LineStyle::Solid);
    canvas.box(100, 550, 2850, 3500, platform::BLACK);
    canvas.box(150, 500, 2900, 3450, platform::BLACK);
    canvas.line(1500, 1000, 1500, 3000, platform::BLACK);
    canvas.line(500, 2000, 2500, 2000, platform::BLACK);
    canvas.circle(ROSE_CENTRE_X, ROSE_CENTRE_Y, 1000, platform::BLACK);
    canvas.circle(ROSE_CENTRE_X, ROSE_CENTRE_Y, 1030, platform::BLACK);

    canvas.line(1500, 1000, 1300, 1800, STAR_RED);
    canvas.line(1300, 1800, 500, 2000, STAR_RED);
    canvas.line(500, 2000, 1300, 2200, STAR_BLUE);
    canvas.line(1300, 2200, 1500, 3000, STAR_BLUE);
    canvas.line(1500, 3000, 1700, 2200, STAR_RED);
    canvas.line(1700, 2200, 2500, 2000, STAR_RED);
    canvas.line(2500, 2000, 1700, 1800, STAR_BLUE);
    canvas.line(1700, 1800, 1500, 1000, STAR_BLUE);

    canvas.setFontSize(LETTER_POINTS);
    canvas.setTextColor(platform::BLACK);
    write(canvas, 1580, 1000, QStringLiteral("N"));
    write(canvas, 1270, 2760, QStringLiteral("S"));
    write(canvas, 550, 1750, QStringLiteral("W"));
    write(canvas, 2330, 2030, QStringLiteral("O"));
}

void updateWindMark(FlightParameters& flight) {
    const double angle = flight.windRoseDirection * ROSE_PI / 180;
    flight.windMarkY = std::cos(angle) * WIND_MARK_RADIUS;
    flight.windMarkX = std::sin(angle) * WIND_MARK_RADIUS;
}

void drawWindMark(platform::Canvas& canvas, const FlightParameters& flight) {
    canvas.setFontSize(LETTER_POINTS);
    canvas.setTextColor(platform::BLACK);
    write(canvas, MARK_LEFT + flight.windMarkX, MARK_TOP - flight.windMarkY, QStringLiteral("X"));
}

bool windRoseClick(platform::Canvas& canvas, FlightParameters& flight, double x, double y) {
    if (!(x > CLICK_LEFT && x < CLICK_RIGHT && y > CLICK_TOP && y < CLICK_BOTTOM)) {
        return false;
    }
    const double dy = ROSE_CENTRE_Y - y;  // positive above the centre
    const double dx = ROSE_CENTRE_X - x;  // positive left of the centre
    if (dx == 0 && dy == 0) {
        return false;
    }
    canvas.box(MARK_LEFT + flight.windMarkX, MARK_TOP - flight.windMarkY,
               MARK_LEFT + 180 + flight.windMarkX, MARK_TOP + 220 - flight.windMarkY,
               WINDOW_BACKGROUND, WINDOW_BACKGROUND);
    const int direction = directionOfClick(dx, dy);
    flight.windRoseDirection = direction;
    flight.windDirectionText = common::numberText(double(direction));
    updateWindMark(flight);
    drawWindMark(canvas, flight);
    return true;
}

void drawDeviationTable(
    platform::Canvas& canvas,
    const common::OneBased<double, airfields::DEVIATION_COUNT>& deviationTable) {
    canvas.clear();
    canvas.setLineStyle(platform::LineStyle::Solid);
    for (const double bandY : {UPPER_BAND_Y, LOWER_BAND_Y}) {
        canvas.box(0, bandY, TABLE_WIDTH, bandY + BAND_HEIGHT, PANEL_BAND, PANEL_BAND);
        canvas.line(0, bandY + BAND_HEIGHT, TABLE_WIDTH, bandY + BAND_HEIGHT, GRID);
    }
    canvas.line(0, (UPPER_VALUE_Y + LOWER_BAND_Y) / 2 + 100, TABLE_WIDTH,
                (UPPER_VALUE_Y + LOWER_BAND_Y) / 2 + 100, GRID);
    for (int column = 1; column < TABLE_COLUMNS; ++column) {
        canvas.line(COLUMN_WIDTH * column, 0, COLUMN_WIDTH * column, TABLE_HEIGHT, GRID);
    }

    canvas.setFont(SANS, 6, false);
    canvas.setTextColor(HEADING_TEXT);
    for (int column = 1; column <= TABLE_COLUMNS; ++column) {
        write(canvas, valueX(column) + HEADING_OFFSET_X, UPPER_BAND_Y + HEADING_OFFSET_Y,
              common::numberText(30.0 * column).trimmed());
        write(canvas, valueX(column) + HEADING_OFFSET_X, LOWER_BAND_Y + HEADING_OFFSET_Y,
              common::numberText(30.0 * (column + TABLE_COLUMNS)).trimmed());
    }

    canvas.setFont(SANS, 8.25, false);
    canvas.setTextColor(platform::RED);
    for (int entry = 1; entry <= airfields::DEVIATION_COUNT; ++entry) {
        const bool upper = entry <= TABLE_COLUMNS;
        write(canvas, valueX(upper ? entry : entry - TABLE_COLUMNS),
              upper ? UPPER_VALUE_Y : LOWER_VALUE_Y, common::numberText(deviationTable[entry]));
    }
}

void drawWindFlag(platform::Canvas& canvas, int knots, double sizeTwips) {
    const double s = sizeTwips;
    canvas.clear();
    canvas.setLineStyle(platform::LineStyle::Solid);

    // Pole with a small foot.
    canvas.setLineWidth(2);
    canvas.line(POLE_X * s, POLE_TOP * s, POLE_X * s, POLE_BOTTOM * s, POLE);
    canvas.setLineWidth(1);
    canvas.line((POLE_X - 0.08) * s, POLE_BOTTOM * s, (POLE_X + 0.08) * s, POLE_BOTTOM * s, POLE);
    canvas.circle(POLE_X * s, POLE_TOP * s, 0.025 * s, POLE, POLE);

    // The stronger the wind, the higher the sock stands and the more of its
    // stripes are blown full; from 25 knots on it is full, at 30 horizontal.
    // What the wind does not fill hangs down flat from the full part.
    const double wind = std::clamp(double(knots), 0.0, FULL_WIND_KNOTS);
    const int fullStripes = std::clamp(knots / KNOTS_PER_SEGMENT, 0, SOCK_SEGMENTS);
    const double stripeLength = SOCK_LENGTH * s / SOCK_SEGMENTS;
    const double taper = (SOCK_TAIL - SOCK_MOUTH) * s / SOCK_SEGMENTS;
    const Point mouth{(POLE_X + 0.02) * s, (POLE_TOP + 0.03 + SOCK_MOUTH) * s};

    const SockPiece full{mouth, HANGING_ANGLE * (1 - wind / FULL_WIND_KNOTS),
                         stripeLength * fullStripes, SOCK_MOUTH * s,
                         SOCK_MOUTH * s + taper * fullStripes};
    if (fullStripes > 0) {
        drawSockPiece(canvas, full, fullStripes, 0, SOCK_RED, SOCK_WHITE, SOCK_OUTLINE);
    }
    const int slackStripes = SOCK_SEGMENTS - fullStripes;
    if (slackStripes > 0) {
        const SockPiece slack{full.at(full.length, 0), SLACK_ANGLE,
                              stripeLength * slackStripes * SLACK_LENGTH,
                              full.endWidth * SLACK_WIDTH, SOCK_TAIL * s * SLACK_WIDTH};
        drawSockPiece(canvas, slack, slackStripes, fullStripes, SLACK_RED, SLACK_WHITE,
                      SLACK_OUTLINE);
    }
    // The stiff ring at the mouth keeps its shape in any wind.
    drawAcross(canvas, full, 0, SOCK_OUTLINE);

    canvas.setFont(SANS, 6.75, false);
    canvas.setTextColor(platform::BLACK);
    const QString label = common::numberText(double(knots)).trimmed() + QStringLiteral(" kts");
    write(canvas, s - canvas.textWidth(label) - 0.04 * s, s - canvas.textHeight() - 0.02 * s,
          label);
}

}  // namespace planning
