#include "planning/leg_computation.h"

#include <cmath>
#include <optional>

#include "airfields/airfield_record.h"
#include "airfields/daylight.h"
#include "common/geo.h"
#include "common/number_text.h"
#include "earth/magnetic_model.h"
#include "planning/route.h"
#include "planning/variation.h"

namespace planning {

namespace {

double radians(double degrees) {
    return degrees * common::PI_APPROX / 180;
}

double degrees(double radians) {
    return radians * 180 / common::PI_APPROX;
}

double intoCircle(double degrees) {
    if (degrees > 360) {
        return degrees - 360;
    }
    if (degrees < 0) {
        return degrees + 360;
    }
    return degrees;
}

}  // namespace

RouteInputs routeInputsOf(const Route& route, const FlightParameters& flight, QDate planDate) {
    RouteInputs inputs;
    inputs.pointText = route.pointText;
    inputs.airspeed = common::decimalValueOf(flight.aircraft.airspeedText);
    inputs.knots = flight.aircraft.inKnots();
    inputs.windFromDegrees = common::decimalValueOf(flight.windDirectionText);
    inputs.windSpeedText = flight.windSpeedText;
    inputs.automaticVariation = airfields::isAutomaticVariation(flight.variationText);
    inputs.variationDegrees =
        inputs.automaticVariation ? 0 : common::decimalValueOf(flight.variationText);
    inputs.planDate = planDate;
    inputs.deviationTable = flight.aircraft.deviationTable;
    inputs.consumptionPerHour = common::decimalValueOf(flight.aircraft.consumptionText);
    for (int box = 1; box <= DESTINATION_COUNT; ++box) {
        inputs.landingBoxTicked[box] = route.landingBoxTicked[box];
    }
    return inputs;
}

double trueAirspeedKmhOf(const RouteInputs& inputs) {
    return inputs.knots ? inputs.airspeed * KMH_PER_KNOT : inputs.airspeed;
}

bool windTooStrong(const RouteInputs& inputs) {
    return common::decimalValueOf(inputs.windSpeedText) * KMH_PER_KNOT >= trueAirspeedKmhOf(inputs);
}

int trueCourseOf(double northKm, double eastKm) {
    double a = 0;
    if (eastKm == 0) {
        a = 90;
    } else if (northKm == 0) {
        a = 0;
    } else {
        a = degrees(std::atan(std::fabs(northKm / eastKm)));
    }
    double course = 0;
    if (northKm >= 0 && eastKm >= 0) {
        course = 90 - a;
    } else if (northKm >= 0) {
        course = 270 + a;
    } else if (eastKm < 0) {
        course = 270 - a;
    } else {
        course = 90 + a;
    }
    return int(common::rounded(course));
}

WindSolution solveWindTriangle(int trueCourse, double windToDirection, double windKmh,
                               double airspeedKmh) {
    const double course = trueCourse;
    const double to = windToDirection;
    const double back = course < 180 ? course + 180 : course - 180;
    WindSolution solution;
    if (to == course) {
        solution.groundSpeedKmh = airspeedKmh + windKmh;
        solution.trueHeading = course;
        return solution;
    }
    if (to == back) {
        solution.groundSpeedKmh = airspeedKmh - windKmh;
        solution.trueHeading = course;
        return solution;
    }
    const double alpha = std::fabs(course - to);
    const double s = windKmh / airspeedKmh * std::sin(radians(alpha));
    const double correction = degrees(std::atan(s / std::sqrt(1 - s * s)));
    const double gamma = 180 - alpha - correction;
    solution.groundSpeedKmh = std::sqrt(windKmh * windKmh + airspeedKmh * airspeedKmh -
                                        2 * windKmh * airspeedKmh * std::cos(radians(gamma)));
    // Whether the correction is added depends on the side the wind comes
    // from; a wind blowing towards the other half-circle turns the nose left.
    double heading = course;
    if (course <= 180) {
        heading = to < course ? course + correction : course - correction;
    } else {
        heading = to > course ? course - correction : course + correction;
    }
    solution.trueHeading = intoCircle(heading);
    return solution;
}

int magneticHeadingOf(double trueHeading, double variationDegrees) {
    return int(intoCircle(double(common::intPart(trueHeading - variationDegrees + 0.5))));
}

double deviationFor(int magneticHeading,
                    const common::OneBased<double, airfields::DEVIATION_COUNT>& deviationTable) {
    double deviation = 0;
    for (int entry = 1; entry <= airfields::DEVIATION_COUNT; ++entry) {
        if (std::abs(magneticHeading - 30 * entry) <= 15) {
            deviation = deviationTable[entry];
        }
        if (magneticHeading < 15) {
            deviation = deviationTable[airfields::DEVIATION_COUNT];
        }
    }
    return deviation;
}

RoutePlan planRoute(const RouteInputs& inputs, int legCount) {
    RoutePlan plan;
    plan.legCount = legCount;
    plan.knots = inputs.knots;
    // A box beyond the route's end is hidden (a fresh window's last box, a
    // route file's flag past its last point): the reserve follows what the
    // pilot sees.
    for (int destination = 1; destination <= legCount; ++destination) {
        plan.landingCount += inputs.landingBoxTicked[destination] ? 1 : 0;
    }
    plan.automaticVariation = inputs.automaticVariation;
    plan.trueAirspeedKmh = trueAirspeedKmhOf(inputs);
    plan.windFromDegrees = inputs.windFromDegrees;
    plan.windToDirection =
        plan.windFromDegrees < 180 ? plan.windFromDegrees + 180 : plan.windFromDegrees - 180;
    plan.windSpeedText = inputs.windSpeedText;
    plan.windSpeedKts = common::decimalValueOf(inputs.windSpeedText);
    plan.windSpeedKmh = plan.windSpeedKts * KMH_PER_KNOT;

    for (int k = 1; k <= legCount; ++k) {
        LegPlan& leg = plan.legs[k];
        leg.from = inputs.pointText[k];
        leg.to = inputs.pointText[k + 1];
        leg.fromLatitude = airfields::latitudeOf(leg.from);
        leg.fromLongitude = airfields::longitudeOf(leg.from);
        const double toLatitude = airfields::latitudeOf(leg.to);
        const double toLongitude = airfields::longitudeOf(leg.to);
        const common::GroundOffset offset =
            common::distanceKm(leg.fromLatitude, leg.fromLongitude, toLatitude, toLongitude);
        leg.distanceKm = offset.distanceKm;
        plan.totalDistanceKm += offset.distanceKm;
        leg.trueCourse = trueCourseOf(offset.northKm, offset.eastKm);

        const WindSolution wind = solveWindTriangle(leg.trueCourse, plan.windToDirection,
                                                    plan.windSpeedKmh, plan.trueAirspeedKmh);
        leg.groundSpeedKmh = wind.groundSpeedKmh;
        leg.trueHeading = wind.trueHeading;
        leg.variation = inputs.variationDegrees;
        if (inputs.automaticVariation) {
            leg.variation =
                automaticVariation((leg.fromLatitude + toLatitude) / 2,
                                   (leg.fromLongitude + toLongitude) / 2, inputs.planDate)
                    .value_or(0);
        }
        leg.magneticHeading = magneticHeadingOf(leg.trueHeading, leg.variation);
        leg.deviation = deviationFor(leg.magneticHeading, inputs.deviationTable);
        leg.compassHeading = intoCircle(leg.magneticHeading - leg.deviation);

        leg.hours = leg.distanceKm / leg.groundSpeedKmh;
        plan.totalTime += leg.hours;
        leg.wholeHours = int(common::intPart(leg.hours));
        leg.minutes = int(common::intPart((leg.hours - leg.wholeHours) * 60));
        leg.fuelLitres =
            double(common::intPart(leg.hours * inputs.consumptionPerHour * 10 + 0.5)) / 10;
    }

    const double consumption = inputs.consumptionPerHour;
    plan.totalHours = int(common::intPart(plan.totalTime));
    plan.totalMinutes = int(common::intPart((plan.totalTime - plan.totalHours) * 60));
    plan.totalFuelLitres =
        double(common::intPart(0.5 + plan.totalTime * consumption +
                               consumption * (RESERVE_HOURS + LANDING_HOURS * plan.landingCount)));
    plan.reserveMinutes = 30 + 15 * plan.landingCount;

    if (inputs.planDate.isValid() && legCount >= 1) {
        int landingsOnTheWay = 0;
        for (int destination = 1; destination < legCount; ++destination) {
            landingsOnTheWay += inputs.landingBoxTicked[destination] ? 1 : 0;
        }
        plan.daylight = daylightWindowOf(plan.legs[1].from, plan.legs[legCount].to,
                                         plan.totalHours * 60 + plan.totalMinutes, landingsOnTheWay,
                                         inputs.planDate);
    }
    return plan;
}

QDate planDateOf(const RouteState& routing, QDate today) {
    return routing.planDate.isValid() ? routing.planDate : today;
}

std::optional<QDate> typedPlanDate(const QString& text, platform::Dialogs& dialogs) {
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
    if (date.isValid() && date.year() >= airfields::FIRST_SUN_YEAR &&
        date.year() <= airfields::LAST_SUN_YEAR) {
        return date;
    }
    dialogs.message(QStringLiteral("\"%1\" ist kein Datum, für das geplant werden kann. Bitte "
                                   "geben Sie den Tag als TT.MM.JJJJ ein (zum Beispiel "
                                   "21.06.2027), zwischen %2 und %3.")
                        .arg(text.trimmed())
                        .arg(airfields::FIRST_SUN_YEAR)
                        .arg(airfields::LAST_SUN_YEAR),
                    QStringLiteral("Datum"), platform::MB_STOP);
    return std::nullopt;
}

bool automaticVariationUnavailable(const RouteInputs& inputs) {
    return inputs.automaticVariation && !earth::magneticModelCovers(inputs.planDate);
}

void storeResults(const RoutePlan& plan, RouteResults& results) {
    results.legCount = plan.legCount;
    for (int k = 1; k <= plan.legCount; ++k) {
        const LegPlan& leg = plan.legs[k];
        results.legFrom[k] = leg.from;
        results.legTo[k] = leg.to;
        results.legDistanceKm[k] = int(common::rounded(leg.distanceKm));
        results.legTrueCourse[k] = leg.trueCourse;
        results.legGroundSpeedKmh[k] = int(common::rounded(leg.groundSpeedKmh));
        results.legTrueHeading[k] = int(common::rounded(leg.trueHeading));
        results.legVariation[k] = leg.variation;
        results.legMagneticHeading[k] = leg.magneticHeading;
        results.legDeviation[k] = int(common::rounded(leg.deviation));
        results.legCompassHeading[k] = int(common::rounded(leg.compassHeading));
        results.legHours[k] = leg.wholeHours;
        results.legMinutes[k] = leg.minutes;
        results.legFuelLitres[k] = leg.fuelLitres;
    }
    results.automaticVariation = plan.automaticVariation;
    results.daylight = plan.daylight;
    results.windToDirection = plan.windToDirection;
    results.windSpeedKts = plan.windSpeedKts;
    results.windSpeedKmh = plan.windSpeedKmh;
    results.trueAirspeedKmh = plan.trueAirspeedKmh;
    results.totalDistanceKm = plan.totalDistanceKm;
    results.totalHours = plan.totalHours;
    results.totalMinutes = plan.totalMinutes;
    results.totalFuelLitres = plan.totalFuelLitres;
    results.reserveMinutes = plan.reserveMinutes;
}

std::optional<RoutePlan> computeRoute(RouteState& routing, const FlightParameters& flight,
                                      search::SearchState& search, platform::Dialogs& dialogs,
                                      QDate planDate) {
    const RouteInputs inputs = routeInputsOf(routing.route, flight, planDate);
    if (windTooStrong(inputs)) {
        dialogs.message(QStringLiteral("Die Windgeschwindigkeit ist größer als Ihre True Airspeed. "
                                       "Es ist nicht ratsam bei diesem Wind zu fliegen. Bleiben "
                                       "Sie lieber am Boden."),
                        QStringLiteral("Achtung !!"), platform::MB_STOP);
        return std::nullopt;
    }
    const std::optional<int> legCount = checkRoute(routing.route, dialogs);
    if (!legCount) {
        return std::nullopt;
    }
    if (automaticVariationUnavailable(inputs)) {
        dialogs.message(automaticVariationRefusal(planDate), QStringLiteral("Variation"),
                        platform::MB_STOP);
        return std::nullopt;
    }
    RoutePlan plan = planRoute(inputs, *legCount);
    storeResults(plan, routing.results);
    search.searchCentreLatitude = plan.legs[plan.legCount].fromLatitude;
    search.searchCentreLongitude = plan.legs[plan.legCount].fromLongitude;
    return plan;
}

}  // namespace planning
