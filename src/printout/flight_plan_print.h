#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "planning/flight_parameters.h"
#include "planning/route.h"
#include "platform/print_job.h"
#include "printout/print_options.h"

namespace printout {

// The signature line under "  ZIRKAVO" / "     von" in the credits box.
inline const QString CREDIT_LINE = QStringLiteral("ZIRKAVO-Team");

// The one-page flight plan of the last computed route onto job.page(): the
// table with one column per leg, the totals, the daylight window and the
// credits; for "Gross" also a ruled box for notes, for "Zusatz" the data,
// sunrise and sunset of every airfield of the route (on the plan's date, in
// the options' timeMode) and the wind on the runway of each airfield landed
// at, both with the column of the phonetic alphabet and the light signals.
// A page that would run past the printable area is drawn smaller as a
// whole. Finishing the job is the caller's.
// How far right the large and extra pages reach in the printer font: the
// reference column grows with the font, everything else stays inside the
// table's outer box. Wider than the printable area, the page is scaled down.
double flightPlanWidthTwips(platform::Canvas& page, const QString& fontName, double fontPoints);

// The block of the airspace on the route (airspace_block.h), when given,
// stands below the plan where the page has room for it, else on a page
// of its own after it.
void printFlightPlan(platform::PrintJob& job, const PrintOptions& options,
                     const planning::RouteState& routing, const planning::FlightParameters& flight,
                     const QString& fontName, double fontPoints, QDate planDate,
                     const QStringList& airspaceLines = {});

}  // namespace printout
