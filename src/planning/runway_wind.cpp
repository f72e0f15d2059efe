#include "planning/runway_wind.h"

#include <cmath>
#include <numbers>

#include "airfields/airfield_record.h"
#include "common/number_text.h"

namespace planning {

namespace {

// Whole knots by the size of the component, so that a wind straight across
// gives the same figure from either side.
int wholeKnots(double knots) {
    const int size = int(common::rounded(std::fabs(knots)));
    return knots < 0 ? -size : size;
}

// A wind straight across leaves rounding noise of this size in the headwind.
constexpr double SAME_HEADWIND_KTS = 1e-9;

struct EndWind {
    RunwayWind wind;
    double headwind = 0;  // unrounded
};

EndWind windOnEnd(int runway, double variationDegrees, double windFromDegrees,
                  double windSpeedKts) {
    const double trueHeading = runway * 10.0 + variationDegrees;
    const double angle = (windFromDegrees - trueHeading) * std::numbers::pi / 180;
    EndWind end;
    RunwayWind& wind = end.wind;
    wind.runway = runway;
    end.headwind = windSpeedKts * std::cos(angle);
    wind.headwind = wholeKnots(end.headwind);
    const double across = windSpeedKts * std::sin(angle);
    wind.crosswind = std::abs(wholeKnots(across));
    // A wind from a direction clockwise of the runway comes from the right.
    wind.fromRight = across > 0;
    return end;
}

int runwayNumber(int tens) {
    const int number = tens % 36;
    return number == 0 ? 36 : number;
}

}  // namespace

std::optional<RunwayWind> runwayWind(const QString& runwayCode, double variationDegrees,
                                     double windFromDegrees, double windSpeedKts) {
    const std::optional<int> code = airfields::runwayCodeNumber(QStringView(runwayCode).trimmed());
    if (!code || !(windSpeedKts > 0) || !std::isfinite(windFromDegrees) ||
        !std::isfinite(variationDegrees)) {
        return std::nullopt;
    }
    const int first = runwayNumber(*code);
    const int second = runwayNumber(first + 18);
    const EndWind one = windOnEnd(first, variationDegrees, windFromDegrees, windSpeedKts);
    const EndWind other = windOnEnd(second, variationDegrees, windFromDegrees, windSpeedKts);
    // Decided on the components as they are: rounded, a small tailwind and
    // a small headwind are both 0 kt, and the end with the tailwind could win.
    if (std::fabs(one.headwind - other.headwind) > SAME_HEADWIND_KTS) {
        return one.headwind > other.headwind ? one.wind : other.wind;
    }
    return one.wind.runway < other.wind.runway ? one.wind : other.wind;
}

QString runwayWindText(const RunwayWind& wind) {
    QString text =
        QStringLiteral("Piste %1: %2 %3 kt, Seitenwind %4 kt")
            .arg(wind.runway, 2, 10, QLatin1Char('0'))
            .arg(wind.headwind < 0 ? QStringLiteral("Rückenwind") : QStringLiteral("Gegenwind"))
            .arg(std::abs(wind.headwind))
            .arg(wind.crosswind);
    if (wind.crosswind > 0) {
        text += wind.fromRight ? QStringLiteral(" von rechts") : QStringLiteral(" von links");
    }
    return text;
}

}  // namespace planning
