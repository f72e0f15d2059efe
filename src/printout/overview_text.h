#pragma once

#include <QString>
#include <QStringList>

#include "planning/leg_computation.h"
#include "platform/canvas.h"

namespace printout {

// The overview's text area is 7335 twips wide and 6810 high. At 8 points
// the longest lines of real place names stay near 6100 twips and a line is
// about 185 twips high, so six legs (38 lines) nearly fit without scrolling.
inline const QString SUMMARY_FONT = QStringLiteral("MS Sans Serif");
inline constexpr double SUMMARY_POINTS = 8;
inline constexpr double SUMMARY_LINE_HEIGHT_TWIPS = 195;  // a little above the font's

inline constexpr double SUMMARY_WIDTH_TWIPS = 7335;

// Words put on lines no wider than `width` on `canvas` in its current font;
// a word wider on its own keeps a line to itself.
QStringList wrappedToWidth(const platform::Canvas& canvas, const QString& text, double width);

// Five lines per leg, four total lines and the daylight window in up to
// four (each of its lines may be wider than the area).
int summaryLineCount(int legCount);
// Height the summary needs, with the lines of its airspace block, for a
// surface that scrolls when the font renders larger than expected.
double summaryHeightTwips(int legCount, double lineHeightTwips = SUMMARY_LINE_HEIGHT_TWIPS,
                          int airspaceLineCount = 0);

// A number in the number format (leading blank or minus, one blank after)
// with the German decimal comma, for litres a pilot reads ("11,1").
QString decimalCommaText(double value);

// The plan as running German text from the top left of the surface: per
// leg a red header line and four black lines, then four red total lines
// and the daylight window in `timeMode` ("UTC" or "lokal"), then the
// airspace on the route when there is a block (airspace_block.h), one line
// more each. The surface is expected to be cleared by the caller.
void writeRouteSummary(platform::Canvas& canvas, const planning::RoutePlan& plan,
                       const QString& timeMode, const QStringList& airspaceLines = {});

// The lines the airspace block takes in the summary, each broken to the
// area as writeRouteSummary() breaks it; sets the summary's font.
int airspaceSummaryLineCount(platform::Canvas& canvas, const QStringList& airspaceLines);

}  // namespace printout
