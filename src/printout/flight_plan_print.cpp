#include "printout/flight_plan_print.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "airfields/airfield_record.h"
#include "airfields/daylight.h"
#include "common/number_text.h"
#include "earth/sun_times.h"
#include "planning/daylight_window.h"
#include "planning/leg_computation.h"
#include "planning/runway_wind.h"
#include "planning/variation.h"
#include "platform/color.h"
#include "platform/scaled_canvas.h"
#include "printout/airspace_block.h"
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

void drawGrid(Canvas& page, double outerBottom) {
    page.box(500, 500, 8000, 8500, BLACK);
    page.line(500, 1000, 8000, 1000, BLACK);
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
    page.box(400, 400, 8100, outerBottom, BLACK);
}

// The texts of one cell of the table (or of the totals and credits): they
// start at `left` and must end before the rule at `right`, and stand in the
// band between the rules at `top` and `bottom`. Each keeps the place it
// always had where the font leaves room for it; a taller font moves the
// lower lines up, so that no rule runs through a value.
struct Cell {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    std::vector<std::pair<double, QString>> lines;  // the usual top, the text
};

// The rows between the rules, as the grid draws them.
struct Row {
    double top;
    double bottom;
};
constexpr Row rowAround(double y) {
    constexpr Row rows[] = {{500, 1000},  {1000, 1450}, {1500, 2000}, {2000, 2500}, {2500, 3000},
                            {3000, 3500}, {3500, 4000}, {4000, 4500}, {4500, 4986}, {5015, 5485},
                            {6000, 6500}, {6500, 7000}, {7000, 7500}, {7500, 8000}, {8000, 8500}};
    for (const Row& row : rows) {
        if (y >= row.top && y < row.bottom) {
            return row;
        }
    }
    return {y, y};
}

constexpr double TITLE_LEFT = 550;
constexpr double TITLE_RIGHT = 1950;

void addCell(std::vector<Cell>& cells, double left, double right,
             std::vector<std::pair<double, QString>> lines) {
    const Row row = rowAround(lines.front().first);
    cells.push_back({left, right, row.top, row.bottom, std::move(lines)});
}

void addRowTitles(std::vector<Cell>& cells, bool german) {
    auto title = [&cells](std::vector<std::pair<double, const char*>> lines) {
        std::vector<std::pair<double, QString>> texts;
        for (const auto& [y, text] : lines) {
            texts.emplace_back(y, QString::fromUtf8(text));
        }
        addCell(cells, TITLE_LEFT, TITLE_RIGHT, std::move(texts));
    };
    title({{700, "Start"}});
    title({{1200, "Ziel"}});
    title({{1700, "Windstärke"}});
    title({{2100, "Wind bläst "}, {2300, "aus Richtung"}});
    if (german) {
        title({{2700, "Kartenkurs"}});
        title({{3100, "Kurs mit"}, {3300, "Windeinfluss"}});
    } else {
        title({{2700, "True Course"}});
        title({{3200, "True Heading"}});
    }
    title({{3600, "minus"}, {3800, "Variation"}});
    title({{4200, german ? "Kompasskurs" : "Magn. Heading"}});
    title({{4600, "minus"}, {4800, "Deviation"}});
    if (german) {
        title({{5200, "STEUERKURS"}});
    } else {
        title({{5090, "COMPASS"}, {5290, "HEADING"}});
    }
    title({{6200, "Entfernung"}});
    if (german) {
        title({{6600, "Geschwindigk."}, {6800, "in der Luft"}});
        title({{7100, "Geschwindigk."}, {7300, "über Grund"}});
    } else {
        title({{6700, "True Airspeed"}});
        title({{7200, "Groundspeed"}});
    }
    title({{7700, "Flugdauer"}});
    title({{8200, "Verbrauch"}});
}

QString speedText(double kmh, bool knots) {
    return knots ? roundedNumber(kmh / planning::KMH_PER_KNOT) + QStringLiteral("kts")
                 : number(kmh) + QStringLiteral("km/h");
}

void addLegColumn(std::vector<Cell>& cells, const planning::RouteResults& r,
                  const planning::FlightParameters& flight, int v) {
    const double x = 1000.0 * v;
    const double left = 1000 + x;
    const double right = 2000 + x;
    const bool knots = flight.aircraft.inKnots();
    addCell(cells, 1050 + x, right, {{530, r.legFrom[v].mid(0, 6)}, {740, r.legFrom[v].mid(6, 6)}});
    addCell(cells, 1050 + x, right, {{1030, r.legTo[v].mid(0, 6)}, {1240, r.legTo[v].mid(6, 6)}});
    // The wind speeds start at the column's rule, as every other value does.
    addCell(cells, left, right,
            {{1570, roundedNumber(r.windSpeedKmh) + QStringLiteral("km/h")},
             {1830, number(r.windSpeedKts) + QStringLiteral("kts")}});
    const double windFrom =
        r.windToDirection > 180 ? r.windToDirection - 180 : r.windToDirection + 180;
    auto value = [&](double y, const QString& text) { addCell(cells, left, right, {{y, text}}); };
    value(2200, number(windFrom));
    value(2700, number(r.legTrueCourse[v]));
    value(3200, number(r.legTrueHeading[v]));
    // With "auto" each leg has the whole degrees of its own midpoint.
    value(3700, QStringLiteral("  ") +
                    (r.automaticVariation ? number(r.legVariation[v]) : flight.variationText));
    value(4200, number(r.legMagneticHeading[v]));
    value(4700, QStringLiteral("  ") + number(r.legDeviation[v]));
    value(5200, number(r.legCompassHeading[v]));
    value(6200, number(r.legDistanceKm[v]) + QStringLiteral("km"));
    value(6700, speedText(r.trueAirspeedKmh, knots));
    value(7200, speedText(r.legGroundSpeedKmh[v], knots));
    value(7700, number(r.legHours[v]) + QStringLiteral("h") + number(r.legMinutes[v]) +
                    QStringLiteral("'"));
    value(8200, decimalCommaText(r.legFuelLitres[v]) + QStringLiteral("l"));
}

void addTotals(std::vector<Cell>& cells, const planning::RouteResults& r) {
    cells.push_back(
        {700,
         6450,
         8750,
         9650,
         {{8900, QStringLiteral("Die Gesamtstrecke ist") + roundedNumber(r.totalDistanceKm) +
                     QStringLiteral("km lang")},
          {9150, QStringLiteral("Die Gesamtflugdauer ist") + number(r.totalHours) +
                     QStringLiteral("h und") + number(r.totalMinutes) + QStringLiteral("min")},
          {9400, QStringLiteral("Der Gesamtverbrauch (plus") + number(r.reserveMinutes) +
                     QStringLiteral("min Reserve) ist") + decimalCommaText(r.totalFuelLitres) +
                     QStringLiteral("l")}}});
}

void addCredits(std::vector<Cell>& cells) {
    cells.push_back({6600,
                     8100,
                     8500,
                     9800,
                     {{8800, QStringLiteral("  ZIRKAVO")},
                      {9100, QStringLiteral("     von")},
                      {9400, CREDIT_LINE}}});
}

// Where the lines of a cell stand in a font of `lineHeight`: each at its
// usual place, moved up as far as the one below it or the cell's lower rule
// needs. Nothing when they do not fit between the rules.
std::optional<std::vector<double>> linePlaces(const Cell& cell, double lineHeight) {
    std::vector<double> places(cell.lines.size());
    double below = cell.bottom;
    for (std::size_t i = cell.lines.size(); i-- > 0;) {
        places[i] = std::min(cell.lines[i].first, below - lineHeight);
        below = places[i];
    }
    if (places.front() < cell.top) {
        return std::nullopt;
    }
    return places;
}

bool cellsFit(const Canvas& page, const std::vector<Cell>& cells) {
    const double height = page.textHeight();
    for (const Cell& cell : cells) {
        if (!linePlaces(cell, height)) {
            return false;
        }
        for (const auto& line : cell.lines) {
            if (cell.left + page.textWidth(line.second) > cell.right) {
                return false;
            }
        }
    }
    return true;
}

// The table, the totals and the credits stand in fixed cells; a font too
// large for them is drawn there at the largest size that fits, the rest of
// the page keeps the chosen size.
double cellFontPoints(Canvas& page, const std::vector<Cell>& cells, const QString& fontName,
                      double fontPoints) {
    constexpr double STEP = 0.25;
    constexpr double SMALLEST = 4;
    const QString sample = QStringLiteral("Geschwindigk. 0123456789 km/h");
    double points = fontPoints;
    page.setFont(fontName, points, false);
    const double firstHeight = page.textHeight();
    const double firstWidth = page.textWidth(sample);
    while (!cellsFit(page, cells) && points - STEP >= SMALLEST) {
        points -= STEP;
        page.setFont(fontName, points, false);
        // A canvas whose measures do not follow the size cannot be helped.
        if (page.textHeight() == firstHeight && page.textWidth(sample) == firstWidth) {
            points = fontPoints;
            page.setFont(fontName, points, false);
            break;
        }
    }
    return points;
}

void writeCells(Canvas& page, const std::vector<Cell>& cells) {
    const double height = page.textHeight();
    for (const Cell& cell : cells) {
        const std::optional<std::vector<double>> places = linePlaces(cell, height);
        for (std::size_t i = 0; i < cell.lines.size(); ++i) {
            textAt(page, cell.left, places ? (*places)[i] : cell.lines[i].first,
                   cell.lines[i].second);
        }
    }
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

// The page below the table depends on the font: the daylight lines wrap,
// and the lines of an airfield block stand at least one text line apart.
// It is worked out once before anything is drawn, so that a page that would
// run past the paper can be drawn smaller as a whole.
constexpr double TABLE_FRAME_RIGHT = 8000;
constexpr double OUTER_BOX_BOTTOM = 9800;
constexpr double LOWER_BOX_TOP = 10000;
constexpr double LOWER_BOX_BOTTOM = 15000;
constexpr double DAYLIGHT_BOX_TOP = 9850;
constexpr double DAYLIGHT_TEXT_LEFT = 700;
constexpr double DAYLIGHT_LINE_PITCH = 250;  // that of the totals
constexpr double TITLE_TOP = 10200;
constexpr double BLOCK_LEFT = 700;
// Left of the reference column and inside the lower box.
constexpr double BLOCK_RIGHT = 8000;
constexpr double BLOCK_ORIGIN = 9850;  // a block's top is this plus 640 per place
constexpr double BLOCK_PITCH = 640;
constexpr double BLOCK_LINE_PITCH = 180;
constexpr double BLOCK_GAP = 100;
constexpr double MARGIN = 100;
// The last light signal, the lowest text of the reference column.
constexpr double REFERENCE_LAST_TOP = 12750;

// A line of an airfield block: a bold beginning (the first line's name)
// and the rest in normal weight.
struct BlockLine {
    QString bold;
    QString text;
};

struct AirfieldBlock {
    double top = 0;  // before the shift of the lower part
    std::vector<BlockLine> lines;
};

struct PageLayout {
    QStringList titleLines;  // of the lower box, bold
    QStringList daylightLines;
    double lineHeight = 0;
    double daylightPitch = DAYLIGHT_LINE_PITCH;
    double outerBottom = OUTER_BOX_BOTTOM;
    double shift = 0;  // how far everything below the table's outer box moves down
    double blockLinePitch = BLOCK_LINE_PITCH;
    std::vector<AirfieldBlock> blocks;
    double lowerBottom = LOWER_BOX_BOTTOM;
    double bottom = OUTER_BOX_BOTTOM;  // of the lowest line or text
};

// The fields of an airfield line (pieces that follow two blanks) put on
// lines no wider than `width`, each line after the first starting with its
// field.
QStringList wrappedAtFields(const Canvas& page, const QString& text, double width) {
    QStringList fields;
    qsizetype start = 0;
    for (qsizetype i = 2; i < text.size(); ++i) {
        if (text[i] != QLatin1Char(' ') && text[i - 1] == QLatin1Char(' ') &&
            text[i - 2] == QLatin1Char(' ')) {
            fields << text.mid(start, i - start);
            start = i;
        }
    }
    fields << text.mid(start);
    QStringList lines;
    QString line;
    for (const QString& field : fields) {
        if (!line.isEmpty() && page.textWidth(line + field) > width) {
            lines << line;
            line = field;
        } else {
            line += field;
        }
    }
    lines << line;
    return lines;
}

// Whether the route lands at the airfield of `record`: a ticked landing box
// of a destination before the last, or the last destination itself.
bool landsAt(const planning::RouteState& routing, int legCount, const QString& record) {
    const int lastPoint = legCount + 1;
    for (int p = 2; p <= lastPoint; ++p) {
        const bool landing = p == lastPoint || routing.route.landingBoxTicked[p - 1];
        if (landing && routing.route.routePointRecord[p] == record) {
            return true;
        }
    }
    return false;
}

// "Piste 27: ..." for an airfield landed at, or empty: no runway direction,
// no wind, or no variation the model can give for the day.
QString runwayWindLine(const planning::RouteResults& results,
                       const planning::FlightParameters& flight, const QString& record,
                       QDate planDate) {
    std::optional<double> variation;
    if (results.automaticVariation) {
        if (const std::optional<int> model = planning::automaticVariation(
                airfields::latitudeOf(record), airfields::longitudeOf(record), planDate)) {
            variation = *model;
        }
    } else {
        variation = common::decimalValueOf(flight.variationText);
    }
    if (!variation) {
        return QString();
    }
    const double windFrom = results.windToDirection > 180 ? results.windToDirection - 180
                                                          : results.windToDirection + 180;
    const std::optional<planning::RunwayWind> wind = planning::runwayWind(
        airfields::runwayDirectionCode(record), *variation, windFrom, results.windSpeedKts);
    return wind ? planning::runwayWindText(*wind) : QString();
}

// The lines of an airfield's block: name, frequency, runway and length;
// position, weather area, surface, approval and elevation; customs, fuel,
// sunrise and sunset; and the runway wind where there is one. A line that
// would reach the reference column goes on with its next field.
std::vector<BlockLine> blockLines(Canvas& page, const QString& timeMode, const QString& record,
                                  const QString& runwayWind, QDate planDate) {
    using namespace airfields;
    const double width = BLOCK_RIGHT - BLOCK_LEFT;
    std::vector<BlockLine> lines;
    auto add = [&](const QString& text) {
        for (const QString& part : wrappedAtFields(page, text, width)) {
            lines.push_back({QString(), part});
        }
    };

    QString heading;
    if (locationIndicator(record) != QLatin1String("????")) {
        heading = locationIndicator(record) + QStringLiteral("  ");
    }
    heading += shownName(record);
    const QString first = QStringLiteral("  Freq: ") +
                          fieldText(record, FREQUENCY_MEGAHERTZ_FIELD) + QStringLiteral(",") +
                          fieldText(record, FREQUENCY_KILOHERTZ_FIELD) +
                          QStringLiteral("  Richt: ") + printedRunwayText(record) +
                          QStringLiteral("  Lang (m): ") + runwayLengthField(record);
    page.setBold(true);
    const double headingWidth = page.textWidth(heading);
    page.setBold(false);
    if (headingWidth + page.textWidth(first) <= width) {
        lines.push_back({heading, first});
    } else {
        lines.push_back({heading, QString()});
        add(first.mid(2));
    }

    add(coordinatesText(record) + QStringLiteral("  GAFOR ") + gaforZoneCode(record) +
        QStringLiteral("  Belag: ") + surfaceText(surfaceCode(record)) +
        QStringLiteral(" Zulass: ") + approvalText(record) + QStringLiteral("  Höhe (m): ") +
        elevationField(record));

    earth::SunTimes sun;
    airfields::setSunPlace(sun, record);
    sun.sunDay = planDate.day();
    sun.sunMonth = planDate.month();
    sun.sunYear = planDate.year();
    earth::computeSunTimes(sun, timeMode, planDate);
    add(customsText(customsCode(record)) + fuelText(record) + QStringLiteral("  SR :") +
        sun.sunriseText + QStringLiteral("   SS :") + sun.sunsetText);

    if (!runwayWind.isEmpty()) {
        add(runwayWind);
    }
    return lines;
}

PageLayout layOut(Canvas& page, const PrintOptions& options, const planning::RouteState& routing,
                  const planning::FlightParameters& flight, int legCount, QDate planDate) {
    const planning::RouteResults& results = routing.results;
    PageLayout layout;
    layout.lineHeight = page.textHeight();

    if (results.daylight && legCount > 0) {
        layout.daylightPitch = std::max(DAYLIGHT_LINE_PITCH, layout.lineHeight);
        const double width = TABLE_FRAME_RIGHT - MARGIN - DAYLIGHT_TEXT_LEFT;
        for (const QString& line :
             planning::daylightWindowLines(*results.daylight, options.timeMode)) {
            layout.daylightLines << wrappedToWidth(page, line, width);
        }
        const double boxBottom = DAYLIGHT_BOX_TOP + MARGIN +
                                 layout.daylightPitch * layout.daylightLines.size() + MARGIN / 2;
        layout.outerBottom = boxBottom + MARGIN;
        layout.shift = layout.outerBottom - OUTER_BOX_BOTTOM;
    }
    layout.bottom = layout.outerBottom;
    if (options.printSize == PRINT_SIZE_SMALL) {
        return layout;
    }

    layout.lowerBottom = LOWER_BOX_BOTTOM + layout.shift;
    layout.bottom = std::max(layout.lowerBottom, REFERENCE_LAST_TOP + layout.lineHeight);
    const bool extra = options.printSize == PRINT_SIZE_EXTRA;
    if (extra || options.printSize == PRINT_SIZE_LARGE) {
        // The season is that of the plan's date, whether or not the sun
        // times were worked out before in this run.
        const QString title =
            extra ? QStringLiteral("ZUSATZINFORMATIONEN über die Flugplätze (Stand ") +
                        planDate.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(", ") +
                        earth::seasonNameFor(planDate) + QStringLiteral(")")
                  : QStringLiteral("Platz für weitere Vermerke (Frequenzen, Anflugrichtung,...)");
        page.setBold(true);
        layout.titleLines = wrappedToWidth(page, title, BLOCK_RIGHT - BLOCK_LEFT);
        page.setBold(false);
    }
    if (!extra) {
        return layout;
    }
    // A place skipped (an own place, or an airfield listed already) moves
    // the next block up into its room.
    layout.blockLinePitch = std::max(BLOCK_LINE_PITCH, layout.lineHeight);
    const int lastPoint = legCount + 1;
    double nextTop =
        std::max(BLOCK_ORIGIN + BLOCK_PITCH,
                 TITLE_TOP + double(layout.titleLines.size()) * layout.lineHeight + BLOCK_GAP);
    for (int p = 1; p <= lastPoint; ++p) {
        const QString& record = routing.route.routePointRecord[p];
        // Own places carry "nix", or their short place text after a route
        // file was loaded; neither has airfield data to print.
        bool skip = record == planning::NO_RECORD || record.size() < airfields::RECORD_LENGTH;
        for (int earlier = 1; earlier < p && !skip; ++earlier) {
            skip = routing.route.routePointRecord[earlier] == record;
        }
        if (skip) {
            continue;
        }
        AirfieldBlock block;
        block.top = nextTop;
        const QString runwayWind = landsAt(routing, legCount, record)
                                       ? runwayWindLine(results, flight, record, planDate)
                                       : QString();
        block.lines = blockLines(page, options.timeMode, record, runwayWind, planDate);
        const double blockBottom =
            block.top + double(block.lines.size() - 1) * layout.blockLinePitch + layout.lineHeight;
        nextTop = std::max(block.top + BLOCK_PITCH, blockBottom + BLOCK_GAP);
        layout.lowerBottom = std::max(layout.lowerBottom, blockBottom + layout.shift + MARGIN);
        layout.blocks.push_back(block);
    }
    layout.bottom = std::max(layout.bottom, layout.lowerBottom);
    return layout;
}

void writeDaylight(Canvas& page, const PageLayout& layout) {
    if (layout.daylightLines.isEmpty()) {
        return;
    }
    page.box(500, DAYLIGHT_BOX_TOP, TABLE_FRAME_RIGHT, layout.outerBottom - MARGIN, BLACK);
    for (qsizetype i = 0; i < layout.daylightLines.size(); ++i) {
        textAt(page, DAYLIGHT_TEXT_LEFT,
               DAYLIGHT_BOX_TOP + MARGIN + layout.daylightPitch * double(i),
               layout.daylightLines[i]);
    }
}

void writeAirfieldBlock(Canvas& page, const AirfieldBlock& block, double top, double pitch) {
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const BlockLine& line = block.lines[i];
        const double y = top + pitch * double(i);
        if (!line.bold.isEmpty()) {
            page.setBold(true);
            textAt(page, BLOCK_LEFT, y, line.bold);
            page.setBold(false);
            page.print(line.text);
        } else {
            textAt(page, BLOCK_LEFT, y, line.text);
        }
        page.endLine();
    }
}

}  // namespace

namespace {

// The airspace block below the plan on its page when it fits there (in
// the page's scale), else from the top of the next page on, one page after
// another as long as it takes.
void printAirspaceBlock(platform::PrintJob& job, platform::ScaledCanvas& page, double planBottom,
                        const QStringList& lines, const QString& fontName, double fontPoints) {
    const double width = OUTER_BOX_RIGHT - BLOCK_LEFT;
    page.setFont(fontName, fontPoints, false);
    page.setTextColor(BLACK);
    const double available = job.printableHeightTwips();
    const double lineHeight = page.textHeight();
    double needed = 0;
    for (const QString& line : lines) {
        needed += lineHeight * double(wrappedToWidth(page, line, width).size());
    }
    const double top = planBottom + BLOCK_GAP;
    if (available <= 0 || (top + needed) * page.factor() <= available) {
        writeAirspaceBlock(page, lines, BLOCK_LEFT, top, width);
        return;
    }
    qsizetype first = 0;
    while (first < lines.size()) {
        job.newPage();
        Canvas& next = job.page();
        next.setFont(fontName, fontPoints, false);
        next.setTextColor(BLACK);
        const double pitch = next.textHeight();
        qsizetype count = 0;
        double height = MARGIN;
        while (first + count < lines.size()) {
            const double lineHeight =
                pitch * double(wrappedToWidth(next, lines[first + count], width).size());
            if (count > 0 && height + lineHeight > available - MARGIN) {
                break;
            }
            height += lineHeight;
            ++count;
        }
        writeAirspaceBlock(next, lines.mid(first, count), BLOCK_LEFT, MARGIN, width);
        first += count;
    }
}

}  // namespace

void printFlightPlan(platform::PrintJob& job, const PrintOptions& options,
                     const planning::RouteState& routing, const planning::FlightParameters& flight,
                     const QString& fontName, double fontPoints, QDate planDate,
                     const QStringList& airspaceLines) {
    const planning::RouteResults& results = routing.results;
    const int legCount = std::clamp(results.legCount, 0, 6);
    // The positions are fixed twips; where a large font would carry the
    // reference column past the paper, or the lines below the table past
    // its foot, the whole page is drawn smaller.
    Canvas& paper = job.page();
    const double neededWidth = options.printSize == PRINT_SIZE_SMALL
                                   ? OUTER_BOX_RIGHT
                                   : flightPlanWidthTwips(paper, fontName, fontPoints);
    paper.setFont(fontName, fontPoints, false);
    const PageLayout layout = layOut(paper, options, routing, flight, legCount, planDate);
    double factor = 1;
    const double availableWidth = job.printableWidthTwips();
    if (availableWidth > 0 && neededWidth > availableWidth) {
        factor = availableWidth / neededWidth;
    }
    const double availableHeight = job.printableHeightTwips();
    if (availableHeight > 0 && layout.bottom > availableHeight) {
        factor = std::min(factor, availableHeight / layout.bottom);
    }
    platform::ScaledCanvas page(paper, factor);
    page.setLineWidth(1);
    page.setLineStyle(platform::LineStyle::Solid);
    drawGrid(page, layout.outerBottom);

    std::vector<Cell> cells;
    addRowTitles(cells, options.printLanguage == PRINT_LANGUAGE_GERMAN);
    for (int v = 1; v <= legCount; ++v) {
        addLegColumn(cells, results, flight, v);
    }
    addTotals(cells, results);
    addCredits(cells);
    // The day the sun times, the daylight window and the variation are for,
    // above the table.
    cells.push_back({500,
                     OUTER_BOX_RIGHT,
                     0,
                     400,
                     {{100, QStringLiteral("Flugplan für den ") +
                                planDate.toString(QStringLiteral("dd.MM.yyyy"))}}});
    cellFontPoints(page, cells, fontName, fontPoints);
    page.setTextColor(BLACK);
    writeCells(page, cells);
    page.setFont(fontName, fontPoints, false);
    writeDaylight(page, layout);
    const auto writeAirspace = [&] {
        if (!airspaceLines.isEmpty()) {
            printAirspaceBlock(job, page, layout.bottom, airspaceLines, fontName, fontPoints);
        }
    };
    if (options.printSize == PRINT_SIZE_SMALL) {
        writeAirspace();
        return;
    }

    const double shift = layout.shift;
    page.box(400, LOWER_BOX_TOP + shift, OUTER_BOX_RIGHT, layout.lowerBottom, BLACK);
    page.setBold(true);
    for (qsizetype i = 0; i < layout.titleLines.size(); ++i) {
        textAt(page, BLOCK_LEFT, TITLE_TOP + shift + layout.lineHeight * double(i),
               layout.titleLines[i]);
    }
    page.setBold(false);

    if (options.printSize == PRINT_SIZE_LARGE) {
        page.setLineStyle(platform::LineStyle::DashDot);
        for (int i = 1; i <= 8; ++i) {
            page.line(400, 10500 + 500 * i + shift, 8000, 10500 + 500 * i + shift, BLACK);
        }
        page.setLineStyle(platform::LineStyle::Dot);
    }

    writeReferenceColumn(page);
    for (const AirfieldBlock& block : layout.blocks) {
        writeAirfieldBlock(page, block, block.top + shift, layout.blockLinePitch);
    }
    writeAirspace();
}

}  // namespace printout
