#include "printout/overview_text.h"

#include "airfields/place_text.h"
#include "common/number_text.h"
#include "platform/color.h"

namespace printout {

namespace {

using common::rounded;
using common::spacedNumberText;

QString number(double value) {
    return spacedNumberText(value);
}

QString roundedNumber(double value) {
    return spacedNumberText(double(rounded(value)));
}

void writeLine(platform::Canvas& canvas, const QString& text) {
    canvas.print(text);
    canvas.endLine();
}

void writeLeg(platform::Canvas& canvas, const planning::RoutePlan& plan, int k) {
    const planning::LegPlan& leg = plan.legs[k];
    canvas.setTextColor(platform::RED);
    writeLine(canvas, number(k) + QStringLiteral(". ") + QStringLiteral(" Start in : ") +
                          airfields::name(leg.from) + QStringLiteral("  Ziel ist : ") +
                          airfields::name(leg.to));
    canvas.setTextColor(platform::BLACK);

    writeLine(canvas, QStringLiteral(" Entfernung:") + roundedNumber(leg.distanceKm) +
                          QStringLiteral("km, ") + QStringLiteral(" True Course:") +
                          number(leg.trueCourse) + QStringLiteral("Grad,") +
                          QStringLiteral("  Wind aus") + number(plan.windFromDegrees) +
                          QStringLiteral("Grad mit ") + plan.windSpeedText +
                          QStringLiteral(" kts "));

    const QString groundSpeed =
        plan.knots
            ? roundedNumber(leg.groundSpeedKmh / planning::KMH_PER_KNOT) + QStringLiteral(" kts, ")
            : roundedNumber(leg.groundSpeedKmh) + QStringLiteral(" km/h, ");
    // With "auto" every leg has a variation of its own; it stands between
    // the two headings it links.
    const QString variation =
        plan.automaticVariation
            ? QStringLiteral(" Variation:") + number(leg.variation) + QStringLiteral("Grad, ")
            : QString();
    writeLine(canvas, QStringLiteral(" Groundspeed:") + groundSpeed +
                          QStringLiteral(" True Heading:") + roundedNumber(leg.trueHeading) +
                          QStringLiteral("Grad, ") + variation +
                          QStringLiteral(" Magnetic Heading: ") + number(leg.magneticHeading) +
                          QStringLiteral("Grad"));

    writeLine(canvas, QStringLiteral(" Deviation: ") + number(leg.deviation) +
                          QStringLiteral("Grad, also ist Compass Heading: ") +
                          number(leg.compassHeading) + QStringLiteral(" Grad"));

    writeLine(canvas, QStringLiteral(" Die Flugdauer beträgt ca.") + number(leg.wholeHours) +
                          QStringLiteral("h und") + number(leg.minutes) +
                          QStringLiteral("min, sie brauchen ca.") +
                          decimalCommaText(leg.fuelLitres) + QStringLiteral("l Benzin."));
}

void writeTotals(platform::Canvas& canvas, const planning::RoutePlan& plan) {
    canvas.setTextColor(platform::RED);
    writeLine(canvas, QStringLiteral(" GESAMTBEURTEILUNG:"));
    writeLine(canvas, QStringLiteral(" Gesamtstrecke =") + roundedNumber(plan.totalDistanceKm) +
                          QStringLiteral("km"));
    writeLine(canvas, QStringLiteral(" Gesamtflugdauer ist ca.") + number(plan.totalHours) +
                          QStringLiteral("h und") + number(plan.totalMinutes) +
                          QStringLiteral("min."));
    QString fuel = QStringLiteral(" Gesamtverbrauch incl. 30 min Flugreserve ");
    if (plan.landingCount > 0) {
        fuel += QStringLiteral("und") + number(15 * plan.landingCount) +
                QStringLiteral("min für Start/Landung ");
    }
    writeLine(canvas, fuel + QStringLiteral("=") + decimalCommaText(plan.totalFuelLitres) +
                          QStringLiteral("l"));
    canvas.setTextColor(platform::BLACK);
}

void writeDaylight(platform::Canvas& canvas, const planning::RoutePlan& plan,
                   const QString& timeMode) {
    if (!plan.daylight) {
        return;
    }
    for (const QString& line : planning::daylightWindowLines(*plan.daylight, timeMode)) {
        writeLine(canvas, QLatin1Char(' ') + line);
    }
}

}  // namespace

int summaryLineCount(int legCount) {
    return 5 * legCount + 4 + 2;
}

double summaryHeightTwips(int legCount, double lineHeightTwips) {
    return summaryLineCount(legCount) * lineHeightTwips;
}

QString decimalCommaText(double value) {
    QString text = spacedNumberText(value);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

void writeRouteSummary(platform::Canvas& canvas, const planning::RoutePlan& plan,
                       const QString& timeMode) {
    canvas.setFont(SUMMARY_FONT, SUMMARY_POINTS, false);
    canvas.moveTo(0, 0);
    for (int k = 1; k <= plan.legCount; ++k) {
        writeLeg(canvas, plan, k);
    }
    writeTotals(canvas, plan);
    writeDaylight(canvas, plan, timeMode);
}

}  // namespace printout
