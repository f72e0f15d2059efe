#include "printout/flight_plan_print.h"

#include <algorithm>

#include "airfields/airfield_record.h"
#include "airfields/daylight.h"
#include "common/number_text.h"
#include "earth/sun_times.h"
#include "planning/leg_computation.h"
#include "platform/color.h"
#include "platform/scaled_canvas.h"
#include "printout/overview_text.h"

namespace printout {

namespace {

using common::spacedNumberText;
using platform::BLACK;
using platform::Canvas;

QString number(double value) {
    return spacedNumberText(value);
}

QString roundedNumber(double value) {
    return spacedNumberText(double(common::rounded(value)));
}

// The single black point moves the text position there, so the text starts
// exactly at (x, y) whatever was written before.
void textAt(Canvas& page, double x, double y, const QString& text) {
    page.point(x, y, BLACK);
    page.print(text);
}

void drawGrid(Canvas& page) {
    page.box(500, 500, 8000, 8500, BLACK);
    page.line(500, 1450, 8000, 1450, BLACK);
    for (int y = 1500; y <= 8000; y += 500) {
        page.line(500, y, 8000, y, BLACK);
    }
    // Two bars 30 twips thick frame the compass heading, the row flown by.
    for (int i = 1; i <= 30; ++i) {
        page.line(500, 4985 + i, 8000, 4985 + i, BLACK);
        page.line(500, 5515 - i, 8000, 5515 - i, BLACK);
    }
    page.line(1950, 500, 1950, 8500, BLACK);
    for (int x = 2000; x <= 7000; x += 1000) {
        page.line(x, 500, x, 8500, BLACK);
    }
    page.box(500, 8700, 6500, 9700, BLACK);
    page.box(550, 8750, 6450, 9650, BLACK);
    page.box(400, 400, 8100, 9800, BLACK);
}

void writeRowTitles(Canvas& page, bool german) {
    auto title = [&page](double y, const char* text) {
        textAt(page, 550, y, QString::fromUtf8(text));
    };
    title(700, "Start");
    page.line(500, 1000, 8000, 1000, BLACK);
    title(1200, "Ziel");
    title(1700, "Windstärke");
    title(2100, "Wind bläst ");
    title(2300, "aus Richtung");
    if (german) {
        title(2700, "Kartenkurs");
        title(3100, "Kurs mit");
        title(3300, "Windeinfluss");
    } else {
        title(2700, "True Course");
        title(3200, "True Heading");
    }
    title(3600, "minus");
    title(3800, "Variation");
    title(4200, german ? "Kompasskurs" : "Magn. Heading");
    title(4600, "minus");
    title(4800, "Deviation");
    if (german) {
        title(5200, "STEUERKURS");
    } else {
        title(5090, "COMPASS");
        title(5290, "HEADING");
    }
    title(6200, "Entfernung");
    if (german) {
        title(6600, "Geschwindigk.");
        title(6800, "in der Luft");
        title(7100, "Geschwindigk.");
        title(7300, "über Grund");
    } else {
        title(6700, "True Airspeed");
        title(7200, "Groundspeed");
    }
    title(7700, "Flugdauer");
    title(8200, "Verbrauch");
}

QString speedText(double kmh, bool knots) {
    return knots ? roundedNumber(kmh / planning::KMH_PER_KNOT) + QStringLiteral("kts")
                 : number(kmh) + QStringLiteral("km/h");
}

void writeLegColumn(Canvas& page, const planning::RouteResults& r,
                    const planning::FlightParameters& flight, int v) {
    const double x = 1000.0 * v;
    const bool knots = flight.aircraft.inKnots();
    textAt(page, 1050 + x, 530, r.legFrom[v].mid(0, 6));
    textAt(page, 1050 + x, 740, r.legFrom[v].mid(6, 6));
    textAt(page, 1050 + x, 1030, r.legTo[v].mid(0, 6));
    textAt(page, 1050 + x, 1240, r.legTo[v].mid(6, 6));
    textAt(page, 950 + x, 1570, roundedNumber(r.windSpeedKmh) + QStringLiteral("km/h"));
    textAt(page, 950 + x, 1830, number(r.windSpeedKts) + QStringLiteral("kts"));
    const double windFrom =
        r.windToDirection > 180 ? r.windToDirection - 180 : r.windToDirection + 180;
    textAt(page, 1000 + x, 2200, number(windFrom));
    textAt(page, 1000 + x, 2700, number(r.legTrueCourse[v]));
    textAt(page, 1000 + x, 3200, number(r.legTrueHeading[v]));
    textAt(page, 1000 + x, 3700, QStringLiteral("  ") + flight.variationText);
    textAt(page, 1000 + x, 4200, number(r.legMagneticHeading[v]));
    textAt(page, 1000 + x, 4700, QStringLiteral("  ") + number(r.legDeviation[v]));
    textAt(page, 1000 + x, 5200, number(r.legCompassHeading[v]));
    textAt(page, 1000 + x, 6200, number(r.legDistanceKm[v]) + QStringLiteral("km"));
    textAt(page, 1000 + x, 6700, speedText(r.trueAirspeedKmh, knots));
    textAt(page, 1000 + x, 7200, speedText(r.legGroundSpeedKmh[v], knots));
    textAt(page, 1000 + x, 7700,
           number(r.legHours[v]) + QStringLiteral("h") + number(r.legMinutes[v]) +
               QStringLiteral("'"));
    textAt(page, 1000 + x, 8200, decimalCommaText(r.legFuelLitres[v]) + QStringLiteral("l"));
}

void writeTotals(Canvas& page, const planning::RouteResults& r) {
    textAt(page, 700, 8900,
           QStringLiteral("Die Gesamtstrecke ist") + roundedNumber(r.totalDistanceKm) +
               QStringLiteral("km lang"));
    textAt(page, 700, 9150,
           QStringLiteral("Die Gesamtflugdauer ist") + number(r.totalHours) +
               QStringLiteral("h und") + number(r.totalMinutes) + QStringLiteral("min"));
    textAt(page, 700, 9400,
           QStringLiteral("Der Gesamtverbrauch (plus") + number(r.reserveMinutes) +
               QStringLiteral("min Reserve) ist") + decimalCommaText(r.totalFuelLitres) +
               QStringLiteral("l"));
}

void writeCredits(Canvas& page) {
    textAt(page, 6600, 8800, QStringLiteral("  ZIRKAVO"));
    textAt(page, 6600, 9100, QStringLiteral("     von"));
    textAt(page, 6600, 9400, CREDIT_LINE);
}

// The column of the phonetic alphabet (two columns of letters) and the
// light signals beside the table.
constexpr double REFERENCE_LEFT = 8300;
constexpr double ALPHABET_SECOND_LEFT = 9700;
constexpr double OUTER_BOX_RIGHT = 8100;

const char* const ALPHABET[] = {
    "A = Alpha",  "B = Bravo",    "C = Charlie", "D = Delta",   "E = Echo",    "F = Foxtrott",
    "G = Golf",   "H = Hotel",    "I = India",   "J = Juliett", "K = Kilo",    "L = Lima",
    "M = Mike",   "N = November", "O = Oscar",   "P = Papa",    "Q = Quebec",  "R = Romeo",
    "S = Sierra", "T = Tango",    "U = Uniform", "V = Victor",  "W = Whiskey", "X = X-Ray",
    "Y = Yankee", "Z = Zulu"};

struct LightSignal {
    int y;
    bool bold;
    const char* text;
};
const LightSignal LIGHT_SIGNALS[] = {
    {4500, true, "LICHTSIGNALE IN D. LUFT:"},
    {4900, true, "ROTES DAUERSIGNAL"},
    {5150, false, "Platzrunde fortsetzen, ein"},
    {5400, false, "and. Flugzeug hat Vorflug"},
    {5700, true, "GRÜNES BLINKSIGNAL:"},
    {5950, false, "Zur Landung zurückkehren"},
    {6200, false, "od. Landeanflug fortsetzen"},
    {6450, false, "Freigabe abwarten"},
    {6750, true, "GRÜNES DAUERSIGNAL:"},
    {7000, false, "Landung freigegeben"},
    {7300, true, "ROTES BLINKSIGNAL:"},
    {7550, false, "Nicht landen, Flugplatz"},
    {7800, false, "ist unbenutzbar"},
    {8100, true, "WEISSES BLINKSIGNAL:"},
    {8350, false, "Auf diesem Flugpl. landen"},
    {8600, false, "und zum Vorfeld rollen"},
    {8850, false, "Freigabe zum Landen und"},
    {9100, false, "Rollanweisung abwarten"},
    {9500, true, "LICHTSIGNALE AM BODEN"},
    {9800, true, "ROTES DAUERSIGNAL"},
    {10050, false, "Halt/Stop"},
    {10350, true, "GRÜNES BLINKSIGNAL"},
    {10600, false, "Rollerlaubnis erteilt"},
    {10900, true, "GRÜNES DAUERSIGNAL"},
    {11150, false, "Start frei"},
    {11450, true, "ROTES BLINKSIGNAL"},
    {11700, false, "Benutzte Landefläche"},
    {11950, false, "sofort freimachen"},
    {12250, true, "WEISSES BLINKSIGNAL"},
    {12500, false, "Zum Ausgangspunkt auf"},
    {12750, false, "dem Flugplatz zurück"},
};

void writeReferenceColumn(Canvas& page) {
    page.setBold(false);
    for (int i = 0; i < 26; ++i) {
        const bool firstColumn = i < 14;
        textAt(page, firstColumn ? REFERENCE_LEFT : ALPHABET_SECOND_LEFT,
               600 + 250 * (firstColumn ? i : i - 14), QString::fromLatin1(ALPHABET[i]));
    }
    for (const LightSignal& signal : LIGHT_SIGNALS) {
        page.setBold(signal.bold);
        textAt(page, REFERENCE_LEFT, signal.y, QString::fromUtf8(signal.text));
    }
    page.setBold(false);
}

}  // namespace

double flightPlanWidthTwips(Canvas& page, const QString& fontName, double fontPoints) {
    double right = OUTER_BOX_RIGHT;
    page.setFont(fontName, fontPoints, false);
    for (int i = 0; i < 26; ++i) {
        const double left = i < 14 ? REFERENCE_LEFT : ALPHABET_SECOND_LEFT;
        right = std::max(right, left + page.textWidth(QString::fromLatin1(ALPHABET[i])));
    }
    for (const LightSignal& signal : LIGHT_SIGNALS) {
        page.setBold(signal.bold);
        right = std::max(right, REFERENCE_LEFT + page.textWidth(QString::fromUtf8(signal.text)));
    }
    page.setBold(false);
    return right;
}

namespace {

QString surfaceText(const QString& code) {
    if (code == QLatin1String("1")) {
        return QStringLiteral("Gras ");
    }
    if (code == QLatin1String("2")) {
        return QStringLiteral("Asphalt ");
    }
    if (code == QLatin1String("3")) {
        return QStringLiteral("Gras/Asph ");
    }
    return QStringLiteral("?? ");
}

QString approvalText(const QString& record) {
    static const char* const texts[] = {"UL", "Se", "Se/UL", "Mo", "Mo/UL", "Mo/Se", "UL/Mo/Se"};
    const int bits = airfields::approvalBits(record);
    return bits >= 1 && bits <= 7 ? QString::fromLatin1(texts[bits - 1]) : QStringLiteral("??");
}

QString customsText(const QString& code) {
    if (code == QLatin1String("1")) {
        return QStringLiteral("Zoll: Ja  ");
    }
    if (code == QLatin1String(" ")) {
        return QStringLiteral("Zoll: Nein  ");
    }
    return QStringLiteral("Zoll: ??  ");
}

QString fuelText(const QString& record) {
    if (airfields::fuelUnknown(record)) {
        return QStringLiteral("Sprit: ??  ");
    }
    return airfields::hasFuelKind(record) ? QStringLiteral("Sprit: Ja  ")
                                          : QStringLiteral("Sprit: Nein  ");
}

void writeAirfieldBlock(Canvas& page, const QString& timeMode, const QString& record, double y,
                        QDate today) {
    using namespace airfields;
    QString heading;
    if (locationIndicator(record) != QLatin1String("????")) {
        heading = locationIndicator(record) + QStringLiteral("  ");
    }
    page.setBold(true);
    textAt(page, 700, 9850 + y, heading + name(record));
    page.setBold(false);
    page.print(QStringLiteral("  Freq: ") + fieldText(record, FREQUENCY_MEGAHERTZ_FIELD) +
               QStringLiteral(",") + fieldText(record, FREQUENCY_KILOHERTZ_FIELD) +
               QStringLiteral("  Richt: ") + printedRunwayText(record) +
               QStringLiteral("  Lang (m): ") + runwayLengthField(record));
    page.endLine();

    textAt(page, 700, 10030 + y,
           coordinatesText(record) + QStringLiteral("  GAFOR ") + gaforZoneCode(record) +
               QStringLiteral("  Belag: ") + surfaceText(surfaceCode(record)) +
               QStringLiteral(" Zulass: ") + approvalText(record) + QStringLiteral("  Höhe (m): ") +
               elevationField(record));
    page.endLine();

    earth::SunTimes sun;
    airfields::setSunPlace(sun, record);
    sun.sunDay = today.day();
    sun.sunMonth = today.month();
    sun.sunYear = today.year();
    earth::computeSunTimes(sun, timeMode, today);
    textAt(page, 700, 10210 + y,
           customsText(customsCode(record)) + fuelText(record) + QStringLiteral("  SR :") +
               sun.sunriseText + QStringLiteral("   SS :") + sun.sunsetText);
    page.endLine();
}

void writeAirfieldBlocks(Canvas& page, const QString& timeMode,
                         const common::OneBased<QString, 7>& routePointRecord, int legCount,
                         QDate today) {
    const int lastPoint = legCount + 1;
    int skipped = 0;
    for (int p = 1; p <= lastPoint; ++p) {
        const QString& record = routePointRecord[p];
        // Own places carry "nix", or their short place text after a route
        // file was loaded; neither has airfield data to print.
        bool skip = record == planning::NO_RECORD || record.size() < airfields::RECORD_LENGTH;
        for (int earlier = 1; earlier < p && !skip; ++earlier) {
            skip = routePointRecord[earlier] == record;
        }
        if (skip) {
            ++skipped;
            continue;
        }
        writeAirfieldBlock(page, timeMode, record, 640.0 * (p - skipped), today);
    }
}

}  // namespace

void printFlightPlan(platform::PrintJob& job, const PrintOptions& options,
                     const planning::RouteState& routing, const planning::FlightParameters& flight,
                     const QString& fontName, double fontPoints, QDate today) {
    const planning::RouteResults& results = routing.results;
    // The positions are fixed twips; where a large font would carry the
    // reference column past the paper, the whole page is drawn smaller.
    Canvas& paper = job.page();
    const double available = job.printableWidthTwips();
    const double needed = options.printSize == PRINT_SIZE_SMALL
                              ? OUTER_BOX_RIGHT
                              : flightPlanWidthTwips(paper, fontName, fontPoints);
    platform::ScaledCanvas page(paper,
                                available > 0 && needed > available ? available / needed : 1);
    page.setLineWidth(1);
    page.setLineStyle(platform::LineStyle::Solid);
    drawGrid(page);

    page.setFont(fontName, fontPoints, false);
    page.setTextColor(BLACK);
    writeRowTitles(page, options.printLanguage == PRINT_LANGUAGE_GERMAN);
    const int legCount = std::clamp(results.legCount, 0, 6);
    for (int v = 1; v <= legCount; ++v) {
        writeLegColumn(page, results, flight, v);
    }
    writeTotals(page, results);
    writeCredits(page);
    if (options.printSize == PRINT_SIZE_SMALL) {
        return;
    }

    const bool extra = options.printSize == PRINT_SIZE_EXTRA;
    page.box(400, 10000, 8100, 15000, BLACK);
    page.setBold(true);
    if (options.printSize == PRINT_SIZE_LARGE) {
        textAt(page, 700, 10200,
               QStringLiteral("Platz für weitere Vermerke (Frequenzen, Anflugrichtung,...)"));
    } else if (extra) {
        // The season is that of today's date, whether or not the sun times
        // were worked out before in this run.
        textAt(page, 700, 10200,
               QStringLiteral("ZUSATZINFORMATIONEN über die Flugplätze (Stand ") +
                   today.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(", ") +
                   earth::seasonNameFor(today) + QStringLiteral(")"));
    }
    page.setBold(false);

    if (options.printSize == PRINT_SIZE_LARGE) {
        page.setLineStyle(platform::LineStyle::DashDot);
        for (int i = 1; i <= 8; ++i) {
            page.line(400, 10500 + 500 * i, 8000, 10500 + 500 * i, BLACK);
        }
        page.setLineStyle(platform::LineStyle::Dot);
    }

    writeReferenceColumn(page);
    if (extra) {
        writeAirfieldBlocks(page, options.timeMode, routing.route.routePointRecord, legCount,
                            today);
    }
}

}  // namespace printout
