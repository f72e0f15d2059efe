#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/one_based.h"
#include "planning/daylight_window.h"
#include "planning/flight_parameters.h"
#include "planning/route.h"
#include "planning/route_results.h"
#include "platform/dialogs.h"
#include "search/search_state.h"

namespace planning {

inline constexpr double KMH_PER_KNOT = 1.852;
inline constexpr double RESERVE_HOURS = 0.5;   // fixed reserve, 30 minutes
inline constexpr double LANDING_HOURS = 0.25;  // extra per landing, 15 minutes

// What the computation reads from the main window, as numbers.
struct RouteInputs {
    common::OneBased<QString, 7> pointText;  // the label texts
    double airspeed = 0;                     // in the unit below
    bool knots = false;
    double windFromDegrees = 0;
    QString windSpeedText;  // knots, as the label shows it
    double variationDegrees = 0;
    // "auto": each leg's variation from the magnetic model on planDate.
    bool automaticVariation = false;
    common::OneBased<double, airfields::DEVIATION_COUNT> deviationTable;
    double consumptionPerHour = 0;
    // The landing boxes; only those of destinations on the route count.
    common::OneBased<bool, 6> landingBoxTicked;
    // The day the plan is for: the variation with "auto" and the daylight.
    QDate planDate;
};

RouteInputs routeInputsOf(const Route& route, const FlightParameters& flight, QDate planDate);

double trueAirspeedKmhOf(const RouteInputs& inputs);
// A wind as fast as the aircraft (or faster) leaves no sensible heading.
bool windTooStrong(const RouteInputs& inputs);

// True course in whole degrees, 0-360, from the north and east offsets
// (due north 0, east 90, south 180, west 270; no offset at all gives 0).
int trueCourseOf(double northKm, double eastKm);

struct WindSolution {
    double groundSpeedKmh = 0;
    double trueHeading = 0;  // degrees, 0-360
};
// The wind triangle for a course, the direction the wind blows towards and
// the two speeds in km/h; the wind must be slower than the aircraft.
WindSolution solveWindTriangle(int trueCourse, double windToDirection, double windKmh,
                               double airspeedKmh);

// Int(TH - variation + 0.5), brought into 0-360.
int magneticHeadingOf(double trueHeading, double variationDegrees);
// The deviation entry nearest to the heading (entry i at 30 * i degrees; a
// heading below 15 takes entry 12, the one at 360).
double deviationFor(int magneticHeading,
                    const common::OneBased<double, airfields::DEVIATION_COUNT>& deviationTable);

// One leg with the unrounded values the overview text needs besides the
// figures kept in the route results.
struct LegPlan {
    QString from;
    QString to;
    double fromLatitude = 0;
    double fromLongitude = 0;
    double distanceKm = 0;
    int trueCourse = 0;
    double groundSpeedKmh = 0;
    double trueHeading = 0;
    double variation = 0;  // typed, or the whole degrees the model gives
    int magneticHeading = 0;
    double deviation = 0;
    double compassHeading = 0;
    double hours = 0;
    int wholeHours = 0;
    int minutes = 0;
    double fuelLitres = 0;
};

struct RoutePlan {
    int legCount = 0;
    common::OneBased<LegPlan, 6> legs;
    bool knots = false;
    double windFromDegrees = 0;
    QString windSpeedText;
    double windSpeedKts = 0;
    double windSpeedKmh = 0;
    double windToDirection = 0;
    double trueAirspeedKmh = 0;
    int landingCount = 0;        // ticked boxes of destinations 1..legCount
    double totalDistanceKm = 0;  // unrounded
    double totalTime = 0;        // hours
    int totalHours = 0;
    int totalMinutes = 0;
    int reserveMinutes = 0;
    double totalFuelLitres = 0;
    bool automaticVariation = false;
    // From the first start to the last landing; none without a plan date.
    std::optional<DaylightWindow> daylight;
};

// The figures of legs 1..legCount (1-6) from point k to point k + 1. With
// "auto" each leg takes the variation at its midpoint (the mean of its end
// coordinates); outside the model's span that is 0, which computeRoute
// never lets happen.
RoutePlan planRoute(const RouteInputs& inputs, int legCount);

// Whether "auto" asks the magnetic model for a date it does not cover.
bool automaticVariationUnavailable(const RouteInputs& inputs);

// Copies a plan into the shared results; legs beyond its legCount keep the
// figures of an earlier computation.
void storeResults(const RoutePlan& plan, RouteResults& results);

// The day a plan is for: the one chosen in the overview, else today.
QDate planDateOf(const RouteState& routing, QDate today);

// The overview's "Datum" as typed: a day as TT.MM.JJJJ (one-digit day and
// month too) within the years the sun times cover. Otherwise the message
// says how to write it and nothing is returned.
std::optional<QDate> typedPlanDate(const QString& text, platform::Dialogs& dialogs);

// "Anzeigen / Drucken" for the plan's date: refuses a wind as fast as the
// aircraft, then runs the route checks, then refuses "auto" on a date the
// magnetic model does not cover; on a refusal nothing is changed and
// nothing returned.
// Otherwise it leaves every figure in routing.results and the start of the
// last leg as the search centre, and returns the plan for the overview.
std::optional<RoutePlan> computeRoute(RouteState& routing, const FlightParameters& flight,
                                      search::SearchState& search, platform::Dialogs& dialogs,
                                      QDate planDate);

}  // namespace planning
