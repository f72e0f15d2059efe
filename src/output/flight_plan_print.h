#pragma once

#include <QDate>
#include <QString>

#include "app/shared_state.h"
#include "platform/print_job.h"

namespace output {

// The signature line under "  ZIRKAVO" / "     von" in the credits box.
inline const QString CREDIT_LINE = QStringLiteral("ZIRKAVO-Team");

// The one-page flight plan of the last computed route onto job.page(): the
// table with one column per leg, the totals and the credits; for "Gross"
// also a ruled box for notes, for "Zusatz" the data, sunrise and sunset of
// every airfield of the route (today's date, state.timeMode), both with the
// column of the phonetic alphabet and the light signals. Finishing the job
// is the caller's; state.sun is left alone (the times are worked out on a
// copy).
void printFlightPlan(platform::PrintJob& job, const app::SharedState& state,
                     const QString& fontName, double fontPoints, QDate today);

// The runway pair of a record's runway code as printed ("07/25", "18/36",
// "??" for "xx").
QString printedRunwayText(const QString& record);

}  // namespace output
