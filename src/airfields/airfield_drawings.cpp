#include "airfields/airfield_drawings.h"

#include <cmath>
#include <utility>
#include <vector>

#include "common/number_text.h"
#include "platform/color.h"

namespace airfields {

namespace {

using platform::Canvas;
using platform::Color;
using platform::paletteColor;

const Color DARK_GREY = paletteColor(8);
const Color LIGHT_RED = paletteColor(12);
const Color BLUE = paletteColor(1);
const Color LIGHT_BLUE = paletteColor(9);
const Color DARK_RED = paletteColor(4);
const Color FOREGROUND = platform::BLACK;

constexpr double RUNWAY_PI = 3.1415;
constexpr double CENTRE = 400;
constexpr double RUNWAY_HALF_LENGTH = 330;

using Polyline = std::vector<std::pair<double, double>>;

// Germany and its islands in window units.
const std::vector<Polyline>& germanyOutline() {
    static const std::vector<Polyline> outline = {
        {{6375, 720}, {6380, 785}, {6360, 790}, {6330, 740}, {6375, 720}},
        {{6785, 700},
         {6850, 721},
         {6830, 700},
         {6975, 710},
         {6900, 775},
         {6825, 780},
         {6750, 742},
         {6785, 700}},
        {{6385, 700},  {6600, 700},  {6600, 785},  {6685, 800},  {6750, 785},  {6820, 785},
         {6820, 800},  {6825, 810},  {6825, 835},  {6720, 860},  {6720, 870},  {6825, 880},
         {6835, 850},  {6915, 845},  {6975, 785},  {7050, 785},  {7075, 740},  {7180, 820},
         {7090, 825},  {7125, 850},  {7200, 845},  {7290, 950},  {7240, 1060}, {7290, 1125},
         {7310, 1260}, {7350, 1300}, {7330, 1425}, {7230, 1410}, {6960, 1510}, {6975, 1595},
         {7200, 1765}, {7200, 1785}, {7015, 1880}, {7065, 1865}, {7050, 1975}, {6620, 2010},
         {6450, 1950}, {6225, 1990}, {6100, 1980}, {6070, 1960}, {6200, 1890}, {6260, 1720},
         {6075, 1700}, {6040, 1635}, {6075, 1590}, {6020, 1530}, {6050, 1490}, {6010, 1380},
         {6030, 1320}, {6020, 1230}, {6075, 1230}, {6100, 1210}, {6085, 1200}, {6150, 1180},
         {6150, 1160}, {6085, 1135}, {6090, 1100}, {6150, 1100}, {6170, 1000}, {6150, 960},
         {6150, 935},  {6300, 930},  {6300, 955},  {6350, 955},  {6340, 930},  {6375, 930},
         {6385, 900},  {6450, 900},  {6440, 830},  {6375, 835},  {6380, 800},  {6425, 800},
         {6385, 700}},
        {{6060, 940}, {6185, 890}},
    };
    return outline;
}

void drawPolyline(Canvas& canvas, const Polyline& points, Color color) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        canvas.line(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second,
                    color);
    }
}

// An arrow at x from `from` to the tip `to`, its head two lines 50 units to
// either side and 100 units back.
void drawArrow(Canvas& canvas, double x, double from, double to) {
    const double back = to > from ? -100 : 100;
    canvas.line(x, from, x, to, DARK_GREY);
    canvas.line(x, to, x - 50, to + back, DARK_GREY);
    canvas.line(x, to, x + 50, to + back, DARK_GREY);
}

void drawCircleOnly(Canvas& canvas) {
    canvas.setLineWidth(5);
    canvas.circle(CENTRE, CENTRE, 300, BLUE);
}

void drawRunway(Canvas& canvas, double heading, Color color, int width) {
    const double h = heading * RUNWAY_PI / 180;
    canvas.setLineWidth(width);
    canvas.line(CENTRE, CENTRE, CENTRE + RUNWAY_HALF_LENGTH * std::sin(h),
                CENTRE - RUNWAY_HALF_LENGTH * std::cos(h), color);
    canvas.line(CENTRE, CENTRE, CENTRE - RUNWAY_HALF_LENGTH * std::sin(h),
                CENTRE + RUNWAY_HALF_LENGTH * std::cos(h), color);
}

void drawSolidRunway(Canvas& canvas, double heading) {
    drawRunway(canvas, heading, DARK_RED, 10);
}

void drawHollowRunway(Canvas& canvas, double heading) {
    drawRunway(canvas, heading, DARK_RED, 10);
    drawRunway(canvas, heading, platform::WHITE, 6);
}

void drawGlider(Canvas& canvas) {
    static const double LINES[10][4] = {
        {400, 370, 550, 295}, {400, 370, 250, 295}, {550, 295, 700, 295}, {250, 295, 100, 295},
        {700, 295, 800, 370}, {100, 295, 0, 370},   {800, 370, 575, 370}, {0, 370, 225, 370},
        {575, 370, 400, 520}, {225, 370, 400, 520}};
    canvas.setLineWidth(2);
    for (const auto& l : LINES) {
        canvas.line(l[0], l[1], l[2], l[3], LIGHT_BLUE);
    }
}

bool gliderField(const AirfieldRecord& record) {
    const QString approval = approvalDigit(record);
    return approval == QLatin1String("2") || approval == QLatin1String("3");
}

}  // namespace

MapPosition computeMapPosition(const AirfieldRecord& record) {
    const DegreesAndMinutes latitude = latitudeDigits(record);
    const DegreesAndMinutes longitude = longitudeDigits(record);
    const double latitudeDegrees = latitude.degrees;
    const double latitudeMinutes = latitude.minutes;
    const double longitudeDegrees = longitude.degrees;
    const double longitudeMinutes = longitude.minutes;
    MapPosition position;
    position.mapY =
        int(common::intPart(2060 - (latitudeDegrees - 47) * 170 - 170.0 / 60 * latitudeMinutes));
    position.mapX =
        int(common::intPart(6000 + (longitudeDegrees - 6) * 150 + 150.0 / 60 * longitudeMinutes));
    return position;
}

bool insideMapRegion(double x, double y) {
    return x >= 5000 && x <= 8000 && y >= 650 && y <= 2200;
}

void drawSunSymbols(Canvas& canvas) {
    canvas.setLineWidth(1);
    canvas.circle(7800, 6100, 100, DARK_GREY);
    drawArrow(canvas, 8000, 6200, 6000);
    canvas.circle(7800, 6350, 100, DARK_GREY);
    drawArrow(canvas, 8000, 6250, 6450);
}

void drawMap(Canvas& canvas, const AirfieldRecord& record) {
    if (!hasPosition(record)) {
        return;
    }
    canvas.setLineWidth(1);
    for (const Polyline& part : germanyOutline()) {
        drawPolyline(canvas, part, FOREGROUND);
    }
    const MapPosition position = computeMapPosition(record);
    canvas.line(4500, 850, 5000, 850, LIGHT_RED);
    canvas.line(5000, 850, position.mapX, position.mapY, LIGHT_RED);
    canvas.circle(position.mapX, position.mapY, 30, LIGHT_RED);
}

void drawInfoSurface(Canvas& canvas, const AirfieldRecord& record) {
    canvas.clear();
    drawSunSymbols(canvas);
    drawMap(canvas, record);
}

void drawRunwaySymbol(Canvas& canvas, const AirfieldRecord& record, double runwayHeading) {
    canvas.clear();
    drawCircleOnly(canvas);
    if (approvalDigit(record).trimmed().isEmpty()) {
        canvas.setLineWidth(1);
        return;
    }
    if (gliderField(record)) {
        drawGlider(canvas);
    } else if (runwayHeading != -1) {
        if (surfaceCode(record) == QLatin1String("1")) {
            drawHollowRunway(canvas, runwayHeading);
        } else {
            drawSolidRunway(canvas, runwayHeading);
        }
    }
    canvas.setLineWidth(1);
}

void redrawRunwayForSurface(Canvas& canvas, const QString& surfaceCode, double runwayHeading) {
    if (surfaceCode == QLatin1String("0")) {
        canvas.clear();
        drawCircleOnly(canvas);
    } else if (runwayHeading != -1) {
        if (surfaceCode == QLatin1String("1")) {
            drawHollowRunway(canvas, runwayHeading);
        } else {
            drawSolidRunway(canvas, runwayHeading);
        }
    }
    canvas.setLineWidth(1);
}

void drawHazardSymbol(Canvas& canvas, Hazard hazard, double size) {
    canvas.clear();
    canvas.setLineWidth(2);
    const double u = size / 100;  // the pictures are drawn on a 100 x 100 grid
    const auto line = [&](double x1, double y1, double x2, double y2, Color color) {
        canvas.line(x1 * u, y1 * u, x2 * u, y2 * u, color);
    };
    const Color red = paletteColor(4);
    const Color black = platform::BLACK;
    switch (hazard) {
        case Hazard::Parachute: {
            // Canopy as a flat dome of chords, lines down to the jumper.
            const double dome[][2] = {{10, 40}, {18, 24}, {32, 13}, {50, 9},
                                      {68, 13}, {82, 24}, {90, 40}};
            for (int i = 1; i < 7; ++i) {
                line(dome[i - 1][0], dome[i - 1][1], dome[i][0], dome[i][1], red);
            }
            line(10, 40, 90, 40, red);
            line(10, 40, 47, 66, black);
            line(90, 40, 53, 66, black);
            line(50, 40, 50, 64, black);
            canvas.circle(50 * u, 66 * u, 5 * u, black, black);
            line(50, 70, 50, 84, black);
            line(50, 84, 42, 96, black);
            line(50, 84, 58, 96, black);
            line(40, 74, 60, 74, black);
            break;
        }
        case Hazard::Helicopter:
            line(10, 22, 90, 22, black);  // rotor
            line(50, 22, 50, 36, black);
            canvas.circle(42 * u, 52 * u, 17 * u, black, paletteColor(9));
            line(58, 50, 94, 44, black);  // tail boom
            line(94, 36, 94, 54, black);  // tail rotor
            line(30, 72, 30, 80, black);
            line(52, 72, 52, 80, black);
            line(18, 80, 66, 80, black);  // skid
            break;
        case Hazard::Balloon:
            canvas.circle(50 * u, 36 * u, 28 * u, red, paletteColor(14));
            line(50, 8, 50, 64, red);
            line(30, 56, 42, 80, black);
            line(70, 56, 58, 80, black);
            canvas.box(41 * u, 80 * u, 59 * u, 94 * u, black, paletteColor(6));
            break;
    }
    canvas.setLineWidth(1);
}

}  // namespace airfields
