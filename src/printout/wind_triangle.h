#pragma once

#include <QString>

#include "common/one_based.h"
#include "planning/route.h"
#include "planning/route_results.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace printout {

// The rose and the wind are drawn with one value of pi, the course, airspeed
// and heading lines with a shorter one; both are kept so that the drawing
// stays where the pilot's printed triangles have always had it.
inline constexpr double ROSE_PI = 3.141593;
inline constexpr double COURSE_PI = 3.1415;

inline constexpr double ROSE_CENTRE = 3500;
inline constexpr double ROSE_RADIUS = 3000;

// The drawing font of the printed triangle.
inline const QString WIND_TRIANGLE_PRINT_FONT = QStringLiteral("MS Sans Serif");
inline constexpr double WIND_TRIANGLE_PRINT_POINTS = 10;

struct TwipsPoint {
    double x = 0;
    double y = 0;
};

// The point at `distance` twips from the rose centre at `bearing` degrees,
// clockwise from north.
TwipsPoint rosePoint(double distance, double bearing, double pi);

// Twips per km/h: the fastest possible ground speed reaches 2600 twips.
double windTriangleScale(const planning::RouteResults& results);

// The end of the wind vector, drawn to the scale.
TwipsPoint windPoint(const planning::RouteResults& results, double scale);

// The ground-speed point of leg 1..6, drawn to the scale.
TwipsPoint groundSpeedPoint(const planning::RouteResults& results, int leg, double scale);

// What the leg choice shows: the start and end of leg i in labels 2i - 1
// and 2i (first 20 characters), and which of the options "Strecke 1" to
// "Strecke 6" the computed route has. Legs beyond legCount are hidden and
// their labels empty, whatever an earlier, longer route left in the results.
struct WindTriangleLegChoice {
    static constexpr int LEG_COUNT = planning::DESTINATION_COUNT;
    common::OneBased<QString, 2 * LEG_COUNT> labels;
    common::OneBased<bool, LEG_COUNT> optionVisible;
};
WindTriangleLegChoice windTriangleLegChoice(const planning::RouteResults& results);

// The rose, the wind arrow with its cross bar, the scale bar and the legend,
// over whatever the canvas holds already. `background` is the window's colour,
// in which the points that place the legend texts are set. Returns the scale
// for the leg drawings.
double drawWindTriangleBase(platform::Canvas& canvas, const planning::RouteResults& results,
                            platform::Color background);

// The triangle of leg 1..6 to the scale of the last base picture: course,
// ground-speed bar, airspeed circle around the wind point and heading. It is
// drawn over earlier legs.
void drawWindTriangleLeg(platform::Canvas& canvas, const planning::RouteResults& results, int leg,
                         double scale);

// The printed page of leg 1..6: the rose in black with the text column and
// the figures of the leg. Finishing the job is the caller's.
void printWindTriangle(platform::Canvas& page, const planning::RouteResults& results, int leg);

}  // namespace printout
