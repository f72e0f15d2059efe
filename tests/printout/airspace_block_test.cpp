/*
 * Tests the text block that lists, leg by leg, the airspaces a route crosses, and its place in the
 * printed overview. The first test feeds a small OpenAir text and a three-point route to
 * airspaceBlockLines and compares whole lines, so rounding, wording and order all count. The
 * second hands finished lines to writeRouteSummary and reads them back from a recording canvas, so
 * it needs no airspace data.
 */
#include "printout/airspace_block.h"

#include <gtest/gtest.h>

#include "airspace/openair_reader.h"
#include "printout/overview_text.h"
#include "routefiles/route_fixtures.h"
#include "support/recording_canvas.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A danger area up to 1000 ft above ground across the leg from Egelsbach
// (4958N 0838E) north to Nordfeld (5030N 0838E).
airspace::AirspaceData danger() {
    airspace::AirspaceData data;
    data.present = true;
    data.airspaces = airspace::readOpenAir(QString::fromUtf8(R"(AC Q
AN ED-D Mitte
AL GND
AH 1000ft AGL
DP 50:10:00 N 008:30:00 E
DP 50:20:00 N 008:30:00 E
DP 50:20:00 N 008:50:00 E
DP 50:10:00 N 008:50:00 E
)")
                                               .split(QLatin1Char('\n')))
                         .airspaces;
    return data;
}

// Egelsbach, the given end and back to Egelsbach, as points 1 to 3. The flag for the end is true
// only if its text is longer than 40 characters; the own place used below has 32.
planning::Route route(const QString& end) {
    planning::Route route;
    fixtures::setPoint(route, 1, fixtures::EGELSBACH, true);
    fixtures::setPoint(route, 2, end, end.size() > 40);
    fixtures::setPoint(route, 3, fixtures::EGELSBACH, true);
    return route;
}

TEST(AirspaceBlock, PerLegTheCrossingsOrKeineAgainstTheHigherEnd) {
    // 1800 ft of ground at the northern end: 1000 ft above it is 2800 ft.
    const QString high = airfields::replaceField(
        fixtures::airfield(QStringLiteral("Nordfeld"), QStringLiteral("5030N 0838E")),
        airfields::ELEVATION_FIELD, QStringLiteral(" 549"));
    airspace::AirspaceSettings settings;
    // One minute of latitude is 1.852 km. Northbound the area begins 12 minutes after Egelsbach
    // and ends after 22, hence km 22–41; from Nordfeld it is 10 to 20 minutes, hence km 19–37.
    const QStringList lines = printout::airspaceBlockLines(route(high), 2, danger(), settings);
    const QStringList expected = {
        QStringLiteral("Lufträume auf der Strecke (Flughöhe 2500 ft MSL):"),
        QStringLiteral("Strecke 1 Egelsbach – Nordfeld:"),
        QStringLiteral("km 22–41 ED-D Mitte (Q) GND – 1000 ft AGL in Flughöhe (geschätzt)"),
        QStringLiteral("Strecke 2 Nordfeld – Egelsbach:"),
        QStringLiteral("km 19–37 ED-D Mitte (Q) GND – 1000 ft AGL in Flughöhe (geschätzt)"),
    };
    EXPECT_EQ(lines, expected);

    // An own place has no elevation: the ground is taken as the sea.
    const QStringList low = printout::airspaceBlockLines(
        route(QStringLiteral("Hügel                5030N 0838E")), 1, danger(), settings);
    // Index 2 is the first line after the heading and the leg title. With the ground at 0 ft the
    // area ends at 1000 ft, below the 2500 ft flown.
    EXPECT_EQ(low.value(2),
              QStringLiteral("km 22–41 ED-D Mitte (Q) GND – 1000 ft AGL darüber (geschätzt)"));

    // The area has class Q, so choosing D alone leaves the leg with "keine".
    settings.classes = QStringList{QStringLiteral("D")};
    EXPECT_EQ(printout::airspaceBlockLines(route(high), 1, danger(), settings).value(2),
              QStringLiteral("keine"));
    EXPECT_TRUE(
        printout::airspaceBlockLines(route(high), 1, airspace::AirspaceData(), settings).isEmpty());
}

TEST(AirspaceBlock, TheOverviewWritesItBelowThePlan) {
    planning::RoutePlan plan;
    plan.legCount = 1;
    plan.legs[1].from = fixtures::EGELSBACH.left(33);
    plan.legs[1].to = QStringLiteral("Nordfeld             5030N 0838E");
    support::RecordingCanvas canvas;
    printout::writeRouteSummary(
        canvas, plan, QStringLiteral("UTC"),
        {QStringLiteral("Lufträume auf der Strecke (Flughöhe 2500 ft MSL):"),
         QStringLiteral("Strecke 1 Egelsbach – Nordfeld:"), QStringLiteral("keine")});
    const QStringList lines = canvas.textLines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(lines.size() - 3),
              (QStringList{QStringLiteral(" Lufträume auf der Strecke (Flughöhe 2500 ft MSL):"),
                           QStringLiteral(" Strecke 1 Egelsbach – Nordfeld:"),
                           QStringLiteral("   keine")}));
}

}  // namespace
