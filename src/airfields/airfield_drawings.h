#pragma once

#include "airfields/airfield_record.h"
#include "platform/canvas.h"

namespace airfields {

// The airfield's point on the information window's map of Germany, in
// window units: 170 a degree of latitude, 150 a degree of longitude,
// 47 N at y 2060 and 6 E at x 6000.
struct MapPosition {
    int mapX = 0;
    int mapY = 0;
};
MapPosition computeMapPosition(const AirfieldRecord& record);

// The region of the window surface that the map covers (for the info line).
bool insideMapRegion(double x, double y);

// Sunrise and sunset symbols beside the daylight times.
void drawSunSymbols(platform::Canvas& canvas);

// The outline of Germany and the marker leading to the airfield. Nothing
// for an airfield without coordinates.
void drawMap(platform::Canvas& canvas, const AirfieldRecord& record);

// The whole window surface: cleared, sun symbols, map.
void drawInfoSurface(platform::Canvas& canvas, const AirfieldRecord& record);

// The runway symbol of Bild1 (its own units, centre 400, 400): the circle,
// then either the glider figure (gliders without powered aircraft) or the
// runway at runwayHeading degrees (-1: none), hollow for grass.
void drawRunwaySymbol(platform::Canvas& canvas, const AirfieldRecord& record, double runwayHeading);

// After a click on a surface option: drawn over the symbol as it stands.
void redrawRunwayForSurface(platform::Canvas& canvas, const QString& surfaceCode,
                            double runwayHeading);

// The pictures beside the three hazard boxes.
enum class Hazard { Parachute, Helicopter, Balloon };
// Drawn into a square of `size` units from the top left.
void drawHazardSymbol(platform::Canvas& canvas, Hazard hazard, double size);

}  // namespace airfields
