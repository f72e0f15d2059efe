#pragma once

#include <QString>
#include <QStringList>

#include "airspace/airspace_files.h"
#include "planning/route.h"
#include "platform/canvas.h"

namespace printout {

// The airspace on the route, for the overview and the printed plan:
//   Lufträume auf der Strecke (Flughöhe 2500 ft MSL):
//   Strecke 1 Aachen-Merzbrück – Meinerzhagen:
//   km 12–19 CTR Köln/Bonn (D) GND – 2500 ft MSL in Flughöhe
//   Strecke 2 Meinerzhagen – Eisenach-Kindel:
//   keine
// for legs 1..legCount of the route's points, each leg against the
// higher of its two airfields' elevations (an own place has none). Empty
// when no airspace file could be read: then there is no block.
QStringList airspaceBlockLines(const planning::Route& route, int legCount,
                               const airspace::AirspaceData& data,
                               const airspace::AirspaceSettings& settings);

// The block from (left, top) downwards in the canvas's current font,
// each line broken to `width`; the first line bold. Returns the height
// used.
double writeAirspaceBlock(platform::Canvas& canvas, const QStringList& lines, double left,
                          double top, double width);

}  // namespace printout
