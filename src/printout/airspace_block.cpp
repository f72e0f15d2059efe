#include "printout/airspace_block.h"

#include <algorithm>

#include "airfields/airfield_record.h"
#include "airfields/place_text.h"
#include "airspace/airspace_crossings.h"
#include "printout/overview_text.h"

namespace printout {

namespace {

constexpr double FEET_PER_METRE = 3.28084;

// The elevation of an airfield of the route in ft; nothing for an own
// place or an airfield whose elevation is not known.
std::optional<double> elevationFeet(const QString& record) {
    if (record == planning::NO_RECORD || record.size() < airfields::RECORD_LENGTH) {
        return std::nullopt;
    }
    const QString stored = airfields::elevationField(record).trimmed();
    bool ok = false;
    const double metres = stored.toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return metres * FEET_PER_METRE;
}

}  // namespace

QStringList airspaceBlockLines(const planning::Route& route, int legCount,
                               const airspace::AirspaceData& data,
                               const airspace::AirspaceSettings& settings) {
    QStringList lines;
    if (!data.present) {
        return lines;
    }
    lines << QStringLiteral("Lufträume auf der Strecke (Flughöhe %1 ft MSL):")
                 .arg(settings.altitudeFeet);
    for (int k = 1; k <= std::min(legCount, planning::DESTINATION_COUNT); ++k) {
        const QString& from = route.pointText[k];
        const QString& to = route.pointText[k + 1];
        lines << QStringLiteral("Strecke %1 %2 – %3:")
                     .arg(k)
                     .arg(airfields::name(from).trimmed(), airfields::name(to).trimmed());
        airspace::Leg leg;
        leg.from = {airfields::latitudeOf(from), airfields::longitudeOf(from)};
        leg.to = {airfields::latitudeOf(to), airfields::longitudeOf(to)};
        const std::optional<double> start = elevationFeet(route.routePointRecord[k]);
        const std::optional<double> end = elevationFeet(route.routePointRecord[k + 1]);
        leg.groundFeet = std::max(start.value_or(0), end.value_or(0));
        const QList<airspace::Crossing> crossings =
            airspace::crossingsOfLeg(data.airspaces, leg, settings.altitudeFeet, settings.classes);
        if (crossings.isEmpty()) {
            lines << QStringLiteral("keine");
        }
        for (const airspace::Crossing& crossing : crossings) {
            lines << airspace::crossingLine(crossing, data.airspaces[crossing.airspace]);
        }
    }
    return lines;
}

double writeAirspaceBlock(platform::Canvas& canvas, const QStringList& lines, double left,
                          double top, double width) {
    const double lineHeight = canvas.textHeight();
    double y = top;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        canvas.setBold(i == 0);
        // The crossings stand indented under their leg.
        const bool indented = i > 0 && !lines[i].startsWith(QStringLiteral("Strecke "));
        const double x = indented ? left + 300 : left;
        for (const QString& part : wrappedToWidth(canvas, lines[i], width - (x - left))) {
            canvas.point(x, y, platform::BLACK);
            canvas.print(part);
            y += lineHeight;
        }
    }
    canvas.setBold(false);
    return y - top;
}

}  // namespace printout
