#include "printout/wind_triangle.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "airfields/airfield_record.h"
#include "airfields/place_text.h"
#include "common/number_text.h"

namespace printout {

namespace {

using platform::Canvas;
using platform::Color;
using platform::LineStyle;
using platform::paletteColor;

const Color BLACK = paletteColor(0);
const Color BLUE = paletteColor(1);
const Color GREEN = paletteColor(2);
const Color CYAN = paletteColor(3);
const Color RED = paletteColor(4);
const Color MAGENTA = paletteColor(5);
const Color BROWN = paletteColor(6);
const Color LIGHT_BLUE = paletteColor(9);
const Color YELLOW = paletteColor(14);
const Color WHITE = paletteColor(15);

constexpr double TICK_OUTER = 3050;
constexpr double TICK_INNER = 2950;
constexpr double NUMBER_RADIUS = 3250;
constexpr double WIND_ARROW = 2900;
constexpr double WIND_HEAD = 2800;
constexpr double VECTOR_LENGTH = 2800;
constexpr double VECTOR_HEAD = 2700;
constexpr double HALF_BAR = 70;
constexpr double SCALE_LEFT = 6000;
constexpr double SCALE_TOP = 6500;
constexpr double SCALE_BOTTOM = 6520;
// On paper the legend of the scale stands this far below the bar.
constexpr double SCALE_TEXT_GAP = 20;
constexpr double AXIS_END = 6600;
constexpr double LEGEND_LEFT = 6900;
constexpr double COLUMN_LEFT = 7400;

double radians(double degrees, double pi) {
    return degrees * pi / 180;
}

void lineBetween(Canvas& canvas, TwipsPoint from, TwipsPoint to, Color color) {
    canvas.line(from.x, from.y, to.x, to.y, color);
}

void textAt(Canvas& canvas, double x, double y, Color pointColor, const QString& text,
            Color textColor) {
    canvas.point(x, y, pointColor);
    canvas.setTextColor(textColor);
    canvas.print(text);
}

void textFrom(Canvas& canvas, TwipsPoint at, const QString& text, Color color) {
    canvas.moveTo(at.x, at.y);
    canvas.setTextColor(color);
    canvas.print(text);
}

// A bar of 140 twips across `bearing` with its middle at `at`; returns the
// end from which the bar's letter is written.
TwipsPoint crossBar(Canvas& canvas, TwipsPoint at, double bearing, double pi, Color color) {
    const TwipsPoint from{at.x - HALF_BAR * std::sin(radians(bearing - 90, pi)),
                          at.y + HALF_BAR * std::cos(radians(bearing - 90, pi))};
    const TwipsPoint to{at.x - HALF_BAR * std::sin(radians(bearing + 90, pi)),
                        at.y + HALF_BAR * std::cos(radians(bearing + 90, pi))};
    lineBetween(canvas, from, to, color);
    return to;
}

// A line from the centre with a head; returns the end of the last head line.
TwipsPoint vector(Canvas& canvas, double bearing, Color color) {
    const TwipsPoint tip = rosePoint(VECTOR_LENGTH, bearing, COURSE_PI);
    lineBetween(canvas, {ROSE_CENTRE, ROSE_CENTRE}, tip, color);
    lineBetween(canvas, tip, rosePoint(VECTOR_HEAD, bearing + 1, COURSE_PI), color);
    const TwipsPoint last = rosePoint(VECTOR_HEAD, bearing - 1, COURSE_PI);
    lineBetween(canvas, tip, last, color);
    return last;
}

void roseWithAxes(Canvas& canvas) {
    canvas.point(ROSE_CENTRE, ROSE_CENTRE, BLACK);
    canvas.circle(ROSE_CENTRE, ROSE_CENTRE, ROSE_RADIUS, BLACK);
    canvas.setLineStyle(LineStyle::DashDot);
    canvas.line(400, 3500, AXIS_END, 3500, BLACK);
    canvas.line(3500, 400, 3500, AXIS_END, BLACK);
    canvas.setLineStyle(LineStyle::Solid);
}

// The ten-degree ticks, each number placed by a point of its own colour at
// numberLeft + 3250 sin a. With `ninetyAfterTheAxis` the 90 starts where the
// east axis ends, as the 270 ends where the west axis begins, so that neither
// the axis nor the ring runs through it.
void roseScale(Canvas& canvas, double numberLeft, Color numberPoint, bool ninetyAfterTheAxis) {
    for (int a = 0; a <= 350; a += 10) {
        lineBetween(canvas, rosePoint(TICK_OUTER, a, ROSE_PI), rosePoint(TICK_INNER, a, ROSE_PI),
                    BLACK);
        const double angle = radians(a, ROSE_PI);
        const double left =
            ninetyAfterTheAxis && a == 90 ? AXIS_END : numberLeft + NUMBER_RADIUS * std::sin(angle);
        textAt(canvas, left, 3400 - NUMBER_RADIUS * std::cos(angle), numberPoint,
               common::spacedNumberText(a), BLACK);
    }
}

void windArrow(Canvas& canvas, double w, Color color) {
    const TwipsPoint tip = rosePoint(WIND_ARROW, w, ROSE_PI);
    lineBetween(canvas, rosePoint(WIND_ARROW, w + 180, ROSE_PI), tip, color);
    lineBetween(canvas, tip, rosePoint(WIND_HEAD, w + 1, ROSE_PI), color);
    lineBetween(canvas, tip, rosePoint(WIND_HEAD, w - 1, ROSE_PI), color);
}

// Where the labels of a leg are written from: the ends of the course and
// heading heads and of the ground-speed bar.
struct LegAnchors {
    TwipsPoint course;
    TwipsPoint airspeed;
    TwipsPoint heading;
};

// Course, ground-speed bar, airspeed circle and heading of one leg.
LegAnchors legLines(Canvas& canvas, const planning::RouteResults& results, int leg, double scale) {
    const double tc = results.legTrueCourse[leg];
    const double th = results.legTrueHeading[leg];
    LegAnchors anchors;
    anchors.course = vector(canvas, tc, RED);
    const TwipsPoint g = groundSpeedPoint(results, leg, scale);
    anchors.airspeed = crossBar(canvas, g, tc, COURSE_PI, RED);

    const TwipsPoint w = windPoint(results, scale);
    canvas.setLineStyle(LineStyle::Dot);
    lineBetween(canvas, w, g, LIGHT_BLUE);
    canvas.circle(w.x, w.y, results.trueAirspeedKmh * scale, YELLOW);
    canvas.setLineStyle(LineStyle::Solid);

    anchors.heading = vector(canvas, th, LIGHT_BLUE);
    return anchors;
}

// The leg with its labels at the anchors; `number` follows "TC" and "TH".
void legDrawing(Canvas& canvas, const planning::RouteResults& results, int leg, double scale,
                const QString& number, Color tasColor) {
    const LegAnchors anchors = legLines(canvas, results, leg, scale);
    textFrom(canvas, anchors.course, QStringLiteral("TC") + number, RED);
    textFrom(canvas, anchors.airspeed, QStringLiteral("TAS"), tasColor);
    textFrom(canvas, anchors.heading, QStringLiteral("TH") + number, BLUE);
    canvas.setTextColor(BLACK);
}

struct Area {
    double left, top, right, bottom;
};

// What a printed page holds so far, as far as a label must keep clear of
// it: its lines, circles, box edges and texts. It draws through to the page.
class KeptClearCanvas final : public Canvas {
  public:
    explicit KeptClearCanvas(Canvas& target) : target_(target) {}

    struct Segment {
        TwipsPoint from, to;
    };
    struct Ring {
        TwipsPoint centre;
        double radius;
    };
    std::vector<Segment> segments;
    std::vector<Ring> rings;
    std::vector<Area> texts;

    void clear() override { target_.clear(); }
    void setLineStyle(LineStyle style) override { target_.setLineStyle(style); }
    void setLineWidth(int pixels) override { target_.setLineWidth(pixels); }
    void line(double x1, double y1, double x2, double y2, Color color) override {
        segments.push_back({{x1, y1}, {x2, y2}});
        target_.line(x1, y1, x2, y2, color);
    }
    void box(double x1, double y1, double x2, double y2, Color outline,
             std::optional<Color> fill = std::nullopt) override {
        segments.push_back({{x1, y1}, {x2, y1}});
        segments.push_back({{x2, y1}, {x2, y2}});
        segments.push_back({{x2, y2}, {x1, y2}});
        segments.push_back({{x1, y2}, {x1, y1}});
        target_.box(x1, y1, x2, y2, outline, fill);
    }
    void circle(double centreX, double centreY, double radius, Color outline,
                std::optional<Color> fill = std::nullopt) override {
        rings.push_back({{centreX, centreY}, radius});
        target_.circle(centreX, centreY, radius, outline, fill);
    }
    void point(double x, double y, Color color) override { target_.point(x, y, color); }
    void setFont(const QString& family, double points, bool bold) override {
        target_.setFont(family, points, bold);
    }
    void setFontSize(double points) override { target_.setFontSize(points); }
    void setBold(bool bold) override { target_.setBold(bold); }
    void setTextColor(Color color) override { target_.setTextColor(color); }
    void moveTo(double x, double y) override { target_.moveTo(x, y); }
    double currentX() const override { return target_.currentX(); }
    double currentY() const override { return target_.currentY(); }
    void print(const QString& text) override {
        const double x = target_.currentX();
        const double y = target_.currentY();
        if (!text.trimmed().isEmpty()) {
            texts.push_back({x, y, x + target_.textWidth(text), y + target_.textHeight()});
        }
        target_.print(text);
    }
    void endLine() override { target_.endLine(); }
    double textWidth(const QString& text) const override { return target_.textWidth(text); }
    double textHeight() const override { return target_.textHeight(); }

    // Whether a text over `area` would be crossed by a line or lie over a text.
    bool isClear(const Area& area) const {
        for (const Segment& segment : segments) {
            if (crosses(segment, area)) {
                return false;
            }
        }
        for (const Ring& ring : rings) {
            if (crosses(ring, area)) {
                return false;
            }
        }
        return std::none_of(texts.begin(), texts.end(), [&area](const Area& text) {
            return area.left < text.right && text.left < area.right && area.top < text.bottom &&
                   text.top < area.bottom;
        });
    }

  private:
    // The segment clipped to the area (Liang and Barsky).
    static bool crosses(const Segment& segment, const Area& area) {
        const double dx = segment.to.x - segment.from.x;
        const double dy = segment.to.y - segment.from.y;
        double enter = 0;
        double leave = 1;
        const double p[] = {-dx, dx, -dy, dy};
        const double q[] = {segment.from.x - area.left, area.right - segment.from.x,
                            segment.from.y - area.top, area.bottom - segment.from.y};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] <= 0) {
                    return false;
                }
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0) {
                enter = std::max(enter, t);
            } else {
                leave = std::min(leave, t);
            }
        }
        return enter < leave;
    }

    // A circle's outline runs through the area when it passes between the
    // area's nearest and farthest points from the centre.
    static bool crosses(const Ring& ring, const Area& area) {
        const double nearX = std::clamp(ring.centre.x, area.left, area.right) - ring.centre.x;
        const double nearY = std::clamp(ring.centre.y, area.top, area.bottom) - ring.centre.y;
        const double farX =
            std::max(std::fabs(area.left - ring.centre.x), std::fabs(area.right - ring.centre.x));
        const double farY =
            std::max(std::fabs(area.top - ring.centre.y), std::fabs(area.bottom - ring.centre.y));
        return std::hypot(nearX, nearY) < ring.radius && ring.radius < std::hypot(farX, farY);
    }

    Canvas& target_;
};

// A label written from its anchor where it is clear of every line and text
// of the page; otherwise at the nearest place around it that is. Where none
// within reach is, it stays at its anchor.
void clearLabel(KeptClearCanvas& page, TwipsPoint anchor, const QString& text, Color color) {
    const double width = page.textWidth(text);
    const double height = page.textHeight();
    constexpr double REACH = 1500;
    constexpr double STEP = 40;
    constexpr int DIRECTIONS = 24;
    std::optional<TwipsPoint> place;
    if (page.isClear({anchor.x, anchor.y, anchor.x + width, anchor.y + height})) {
        place = anchor;
    }
    for (double distance = STEP; !place && distance <= REACH; distance += STEP) {
        for (int i = 0; i < DIRECTIONS && !place; ++i) {
            const double angle = 2 * COURSE_PI * i / DIRECTIONS;
            // The label's middle goes round the anchor.
            const TwipsPoint topLeft{anchor.x + distance * std::cos(angle) - width / 2,
                                     anchor.y + distance * std::sin(angle) - height / 2};
            const Area area{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
            if (area.left >= 0 && area.top >= 0 && page.isClear(area)) {
                place = topLeft;
            }
        }
    }
    textFrom(page, place.value_or(anchor), text, color);
}

}  // namespace

TwipsPoint rosePoint(double distance, double bearing, double pi) {
    const double angle = radians(bearing, pi);
    return {ROSE_CENTRE + distance * std::sin(angle), ROSE_CENTRE - distance * std::cos(angle)};
}

double windTriangleScale(const planning::RouteResults& results) {
    return 2600 / (results.trueAirspeedKmh + results.windSpeedKmh);
}

TwipsPoint windPoint(const planning::RouteResults& results, double scale) {
    return rosePoint(results.windSpeedKmh * scale, results.windToDirection, ROSE_PI);
}

TwipsPoint groundSpeedPoint(const planning::RouteResults& results, int leg, double scale) {
    return rosePoint(results.legGroundSpeedKmh[leg] * scale, results.legTrueCourse[leg], COURSE_PI);
}

WindTriangleLegChoice windTriangleLegChoice(const planning::RouteResults& results) {
    WindTriangleLegChoice choice;
    for (int leg = 1; leg <= WindTriangleLegChoice::LEG_COUNT; ++leg) {
        // The first leg always exists; a computed route has one at least.
        const bool shown = leg == 1 || leg <= results.legCount;
        choice.optionVisible[leg] = shown;
        choice.labels[2 * leg - 1] = shown ? airfields::shownName(results.legFrom[leg]) : QString();
        choice.labels[2 * leg] = shown ? airfields::shownName(results.legTo[leg]) : QString();
    }
    return choice;
}

double drawWindTriangleBase(Canvas& canvas, const planning::RouteResults& results,
                            Color background) {
    const double w = results.windToDirection;
    roseWithAxes(canvas);
    roseScale(canvas, 3310, BROWN, false);
    windArrow(canvas, w, GREEN);

    const double scale = windTriangleScale(results);
    textFrom(canvas, crossBar(canvas, windPoint(results, scale), w, ROSE_PI, GREEN),
             QStringLiteral("w"), GREEN);

    // One segment of the bar stands for 10 km/h.
    const double step = 10 * scale;
    canvas.box(SCALE_LEFT, SCALE_TOP, SCALE_LEFT + step, SCALE_BOTTOM, MAGENTA, MAGENTA);
    textFrom(canvas, {SCALE_LEFT + step, SCALE_BOTTOM}, QStringLiteral("10 km Einheiten"), BLACK);
    canvas.box(SCALE_LEFT + step, SCALE_TOP, SCALE_LEFT + 2 * step, SCALE_BOTTOM, CYAN, CYAN);
    canvas.box(SCALE_LEFT + 2 * step, SCALE_TOP, SCALE_LEFT + 3 * step, SCALE_BOTTOM, MAGENTA,
               MAGENTA);
    canvas.box(SCALE_LEFT + 3 * step, SCALE_TOP, SCALE_LEFT + 4 * step, SCALE_BOTTOM, CYAN, CYAN);

    const struct {
        double y;
        const char* text;
        Color color;
    } legend[] = {
        {5000, "WINDRICHTUNG", GREEN},    {5250, "TRUE COURSE TC ", RED},
        {5450, "(KARTENKURS)", RED},      {5700, "TRUE AIRSPEED  TAS", YELLOW},
        {5950, "TRUE HEADING  TH", BLUE}, {6150, "KURS MIT WINDEINFLUSS", BLUE},
    };
    for (const auto& entry : legend) {
        textAt(canvas, LEGEND_LEFT, entry.y, background, QString::fromLatin1(entry.text),
               entry.color);
    }
    canvas.setTextColor(BLACK);
    return scale;
}

void drawWindTriangleLeg(Canvas& canvas, const planning::RouteResults& results, int leg,
                         double scale) {
    legDrawing(canvas, results, leg, scale, QString::number(leg % 10), YELLOW);
}

void printWindTriangle(Canvas& paper, const planning::RouteResults& results, int leg) {
    // On paper the wind's letter and the labels of the leg keep clear of
    // every line and text: the heading lies close to the course, and the
    // bars' ends often on a line.
    KeptClearCanvas page(paper);
    page.setFont(WIND_TRIANGLE_PRINT_FONT, WIND_TRIANGLE_PRINT_POINTS, false);
    const double w = results.windToDirection;
    roseWithAxes(page);
    roseScale(page, 3150, WHITE, true);

    page.setLineStyle(LineStyle::Dot);
    windArrow(page, w, BLACK);
    page.setLineStyle(LineStyle::Solid);
    const double scale = windTriangleScale(results);
    const TwipsPoint windAnchor = crossBar(page, windPoint(results, scale), w, ROSE_PI, GREEN);

    // Plain lines on paper, the segments alternately on the two edges of
    // the screen's bar, and the legend below them.
    const double step = 10 * scale;
    page.line(SCALE_LEFT, SCALE_TOP, SCALE_LEFT + step, SCALE_TOP, BLACK);
    textFrom(page, {SCALE_LEFT + step, SCALE_BOTTOM + SCALE_TEXT_GAP},
             QStringLiteral("10 km Einheiten"), BLACK);
    page.line(SCALE_LEFT + step, SCALE_BOTTOM, SCALE_LEFT + 2 * step, SCALE_BOTTOM, BLACK);
    page.line(SCALE_LEFT + 2 * step, SCALE_TOP, SCALE_LEFT + 3 * step, SCALE_TOP, BLACK);
    page.line(SCALE_LEFT + 3 * step, SCALE_BOTTOM, SCALE_LEFT + 4 * step, SCALE_BOTTOM, BLACK);

    const WindTriangleLegChoice choice = windTriangleLegChoice(results);
    const auto figure = [](const char* name, double value, const char* unit) {
        return QString::fromLatin1(name) + common::spacedNumberText(value) +
               QString::fromLatin1(unit);
    };
    const struct {
        double y;
        QString text;
    } column[] = {
        {1000, QStringLiteral("Dies ist das Winddreieck")},
        {1250, QStringLiteral("für die Flugstrecke:")},
        {1600, choice.labels[2 * leg - 1]},
        {1850, QStringLiteral("nach")},
        {2100, choice.labels[2 * leg]},
        {2750, QStringLiteral("Windrichtung  = w")},
        {3000, QStringLiteral("True Course   = TC ")},
        {3200, QStringLiteral("(Kartenkurs)")},
        {3450, QStringLiteral("True Airspeed = TAS")},
        {3700, QStringLiteral("True Heading  = TH")},
        {3900, QStringLiteral("Kurs mit Windeinfluss")},
        {4500, figure("w   =", w, "Grad")},
        {4750, figure("TC  =", results.legTrueCourse[leg], "Grad")},
        {5000, figure("TH  =", results.legTrueHeading[leg], "Grad")},
        {5250, figure("TAS =", results.trueAirspeedKmh, "km/h")},
        {5500, figure("Groundspeed =", results.legGroundSpeedKmh[leg], "km/h")},
    };
    for (const auto& line : column) {
        textAt(page, COLUMN_LEFT, line.y, WHITE, line.text, BLACK);
    }

    const LegAnchors anchors = legLines(page, results, leg, scale);
    // The wind's letter is placed when the leg's lines are there, and the
    // leg's labels keep clear of it.
    clearLabel(page, windAnchor, QStringLiteral("w"), BLACK);
    clearLabel(page, anchors.course, QStringLiteral("TC"), RED);
    clearLabel(page, anchors.heading, QStringLiteral("TH"), BLUE);
    clearLabel(page, anchors.airspeed, QStringLiteral("TAS"), RED);
    page.setTextColor(BLACK);
}

}  // namespace printout
