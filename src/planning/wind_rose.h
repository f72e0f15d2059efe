#pragma once

#include "common/one_based.h"
#include "planning/flight_parameters.h"
#include "platform/color.h"

namespace platform {
class Canvas;
}  // namespace platform

namespace planning {

// The main window's background; erasing is painting with it.
inline constexpr platform::Color WINDOW_BACKGROUND = platform::LIGHT_GREY;

// The rose fills 100..2900 x 500..3500 of the main window; a click inside
// its rectangle sets the wind direction.
inline constexpr double ROSE_CENTRE_X = 1500;
inline constexpr double ROSE_CENTRE_Y = 2000;
inline constexpr double WIND_MARK_RADIUS = 1200;

// Frames, axes, circles, compass star and the four letters.
void drawWindRose(platform::Canvas& canvas);

// The mark offsets for the flight's windRoseDirection.
void updateWindMark(FlightParameters& flight);

// The "X" 1200 twips from the centre towards where the wind comes from,
// at the flight's current mark offsets.
void drawWindMark(platform::Canvas& canvas, const FlightParameters& flight);

// A left click at (x, y) on the main window's surface. Inside the rose's
// rectangle it moves the mark and sets the direction, rounded to 5 degrees,
// and returns true; outside, and exactly on the centre (no direction),
// nothing changes.
bool windRoseClick(platform::Canvas& canvas, FlightParameters& flight, double x, double y);

// The picture Bild2: a light panel with the headings and, in red, the
// twelve deviations (30..180 degrees above, 210..360 below).
void drawDeviationTable(platform::Canvas& canvas,
                        const common::OneBased<double, airfields::DEVIATION_COUNT>& deviationTable);

// The picture of the wind flag for 0, 5, ... 30 knots on a square of
// sizeTwips: a wind sock on its pole that rises and fills with the wind,
// and the knots written small.
void drawWindFlag(platform::Canvas& canvas, int knots, double sizeTwips);

}  // namespace planning
