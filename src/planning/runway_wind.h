#pragma once

#include <QString>
#include <optional>

namespace planning {

// The wind on a runway, for the end a pilot lands on: the one with the
// larger headwind, the lower number when both ends have the same.
struct RunwayWind {
    int runway = 0;     // 1-36, the magnetic direction in tens of degrees
    int headwind = 0;   // knots, rounded; negative for a tailwind
    int crosswind = 0;  // knots, rounded, never negative
    bool fromRight = false;
};

// For the runway direction code of a record ("07" for 07/25, "00" for
// 18/36), the variation at the airfield (degrees east, turning the magnetic
// runway to true) and the wind (the direction it blows from, true, and its
// speed in knots). Nothing for an unknown runway ("xx"), a text that is no
// runway code ("18", "45") or a calm wind.
std::optional<RunwayWind> runwayWind(const QString& runwayCode, double variationDegrees,
                                     double windFromDegrees, double windSpeedKts);

// "Piste 27: Gegenwind 12 kt, Seitenwind 7 kt von rechts".
QString runwayWindText(const RunwayWind& wind);

}  // namespace planning
