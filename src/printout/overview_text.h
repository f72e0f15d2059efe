#pragma once

#include <QString>

#include "planning/leg_computation.h"
#include "platform/canvas.h"

namespace printout {

// The overview's text area is 7335 twips wide and 6810 high. At 8 points
// the longest lines of real place names stay near 6100 twips and a line is
// about 185 twips high, so six legs (36 lines) fit without scrolling.
inline const QString SUMMARY_FONT = QStringLiteral("MS Sans Serif");
inline constexpr double SUMMARY_POINTS = 8;
inline constexpr double SUMMARY_LINE_HEIGHT_TWIPS = 195;  // a little above the font's

// Five lines per leg, four total lines and the two of the daylight window.
int summaryLineCount(int legCount);
// Height the summary needs, for a surface that scrolls when the font
// renders larger than expected.
double summaryHeightTwips(int legCount, double lineHeightTwips = SUMMARY_LINE_HEIGHT_TWIPS);

// A number in the number format (leading blank or minus, one blank after)
// with the German decimal comma, for litres a pilot reads ("11,1").
QString decimalCommaText(double value);

// The plan as running German text from the top left of the surface: per
// leg a red header line and four black lines, then four red total lines
// and the daylight window in `timeMode` ("UTC" or "lokal"). The surface is
// expected to be cleared by the caller.
void writeRouteSummary(platform::Canvas& canvas, const planning::RoutePlan& plan,
                       const QString& timeMode);

}  // namespace printout
