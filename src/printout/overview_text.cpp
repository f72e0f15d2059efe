#include "printout/overview_text.h"

#include "airfields/airfield_record.h"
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
                          airfields::shownName(leg.from) + QStringLiteral("  Ziel ist : ") +
                          airfields::shownName(leg.to));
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
    writeLine(canvas, QStringLiteral(" Groundspeed:") + groundSpeed +
                          QStringLiteral(" True Heading:") + roundedNumber(leg.trueHeading) +
                          QStringLiteral("Grad, ") + QStringLiteral(" Magnetic Heading: ") +
                          number(leg.magneticHeading) + QStringLiteral("Grad"));

    // With "auto" every leg has a variation of its own, named with the
    // deviation as the second of the two corrections.
    const QString variation =
        plan.automaticVariation
            ? QStringLiteral(" Variation:") + number(leg.variation) + QStringLiteral("Grad,")
            : QString();
    writeLine(canvas, variation + QStringLiteral(" Deviation: ") + number(leg.deviation) +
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
    // Room for the scroll bar the area shows when the text is taller.
    const double width = SUMMARY_WIDTH_TWIPS - 300;
    for (const QString& line : planning::daylightWindowLines(*plan.daylight, timeMode)) {
        for (const QString& part : wrappedToWidth(canvas, QLatin1Char(' ') + line, width)) {
            writeLine(canvas, part.startsWith(QLatin1Char(' ')) ? part : QLatin1Char(' ') + part);
        }
    }
}

// Line i of the airspace block as the summary writes it: broken to the
// area, the crossings indented under their leg.
QStringList airspaceSummaryLine(const platform::Canvas& canvas, const QStringList& airspaceLines,
                                qsizetype i) {
    const double width = SUMMARY_WIDTH_TWIPS - 300;
    const bool indented = i > 0 && !airspaceLines[i].startsWith(QStringLiteral("Strecke "));
    const QString indent = indented ? QStringLiteral("   ") : QStringLiteral(" ");
    QStringList parts;
    for (const QString& part : wrappedToWidth(canvas, indent + airspaceLines[i], width)) {
        parts << (part.startsWith(QLatin1Char(' ')) ? part : indent + part);
    }
    return parts;
}

}  // namespace

int summaryLineCount(int legCount) {
    return 5 * legCount + 4 + 4;
}

QStringList wrappedToWidth(const platform::Canvas& canvas, const QString& text, double width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.trimmed().isEmpty() && canvas.textWidth(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines;
}

double summaryHeightTwips(int legCount, double lineHeightTwips, int airspaceLineCount) {
    return (summaryLineCount(legCount) + airspaceLineCount) * lineHeightTwips;
}

QString decimalCommaText(double value) {
    QString text = spacedNumberText(value);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

void writeRouteSummary(platform::Canvas& canvas, const planning::RoutePlan& plan,
                       const QString& timeMode, const QStringList& airspaceLines) {
    canvas.setFont(SUMMARY_FONT, SUMMARY_POINTS, false);
    canvas.moveTo(0, 0);
    for (int k = 1; k <= plan.legCount; ++k) {
        writeLeg(canvas, plan, k);
    }
    writeTotals(canvas, plan);
    writeDaylight(canvas, plan, timeMode);
    for (qsizetype i = 0; i < airspaceLines.size(); ++i) {
        canvas.setTextColor(i == 0 ? platform::RED : platform::BLACK);
        for (const QString& part : airspaceSummaryLine(canvas, airspaceLines, i)) {
            writeLine(canvas, part);
        }
    }
    canvas.setTextColor(platform::BLACK);
}

int airspaceSummaryLineCount(platform::Canvas& canvas, const QStringList& airspaceLines) {
    canvas.setFont(SUMMARY_FONT, SUMMARY_POINTS, false);
    int count = 0;
    for (qsizetype i = 0; i < airspaceLines.size(); ++i) {
        count += int(airspaceSummaryLine(canvas, airspaceLines, i).size());
    }
    return count;
}

}  // namespace printout
