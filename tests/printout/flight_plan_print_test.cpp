/*
 * Runs printFlightPlan against a print job that records its drawing, then reads the page back as
 * texts, lines and boxes with their positions. The fixture fills a shared state with one leg; a
 * test changes that state first and prints afterwards, because the printout reads the state while
 * it draws. Most checks look up a text at an exact position, in twips, so they pin the layout as
 * well as the wording. The later tests turn texts into rectangles and check that these stay on the
 * page, clear of each other and of the ruled lines. The last test checks the runway wording by
 * itself, without a page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "planning/daylight_window.h"
#include "printout/flight_plan_print.h"
#include "support/kept_print_job.h"
#include "windows/shared_state.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using support::CanvasOperation;
using Kind = CanvasOperation::Kind;

// A 282-character airfield record with the fields the printout reads.
struct AirfieldFields {
    // Stands first and has no default, so AirfieldFields{QStringLiteral("Platz 1")} names an
    // airfield and leaves the rest at the values below.
    QString name;
    QString coordinates = QStringLiteral("4800N 0900E");
    QString frequency = QStringLiteral("123Î500");
    QString surface = QStringLiteral("1");
    // Only the lower runway number is stored. The printout adds the opposite direction, 07 + 18 =
    // 25, and writes 07/25.
    QString runway = QStringLiteral("07");
    QString approval = QStringLiteral("5");
    QString gafor = QStringLiteral("61");
    QString customs = QStringLiteral("1");
    QString fuel100LL = QStringLiteral("1");
    QString fuelUnknown = QStringLiteral(" ");
    // Four characters wide, padded on the right, while the elevation is padded on the left. The
    // padding is printed too, which is why the expected lines hold "650 " and "  450".
    QString length = QStringLiteral("650 ");
    QString elevation = QStringLiteral(" 450");
    QString indicator = QStringLiteral("EDXA");
};

// Builds the record from blanks and overwrites fixed columns, so columns without a field stay
// blank. Each text has to keep its field's width, since a longer one would run into the columns
// behind it.
QString airfield(const AirfieldFields& f) {
    QString record(282, QLatin1Char(' '));
    auto put = [&record](int position, const QString& text) {
        // Positions count from 1 as record columns, QString counts from 0. Replacing as many
        // characters as the text has keeps the record at 282, and the indicator at 279 fills the
        // last four.
        record.replace(position - 1, text.size(), text);
    };
    // leftJustified pads to 20 characters but does not shorten a longer name, so names here must
    // fit into 20.
    put(1, f.name.leftJustified(20, QLatin1Char(' ')));
    put(22, f.coordinates);
    put(34, f.frequency);
    put(42, f.surface);
    put(44, f.runway);
    put(47, f.approval);
    put(49, f.gafor);
    put(253, f.customs);
    put(257, f.fuel100LL);
    put(267, f.fuelUnknown);
    put(269, f.length);
    put(274, f.elevation);
    put(279, f.indicator);
    return record;
}

// Each test gets a new fixture, so changes to the state and drawings on the job do not carry over
// from one test to the next.
class FlightPlanPrintTest : public ::testing::Test {
  protected:
    FlightPlanPrintTest() {
        state.print.printSize = QStringLiteral("Klein");
        state.print.printLanguage = QStringLiteral("englisch");
        state.print.timeMode = QStringLiteral("UTC");
        state.flight.variationText = QStringLiteral("2");
        // A reference, so that the values below land in the state the printout is given.
        planning::RouteResults& r = state.routing.results;
        r.legCount = 1;
        // Arrays of legs and route points are filled from index 1. The coordinates begin at
        // character 22, the same column as in an airfield record.
        r.legFrom[1] = QStringLiteral("Hochfeld-Süd         4800N 0900E");
        r.legTo[1] = QStringLiteral("Nordheim             4900N 0900E");
        // The numbers belong together: 20 kt are 37.04 km/h, and blowing towards 180 this is a
        // north wind. On course 90 at 100 km/h it needs asin(0.3704), about 22 degrees, of
        // correction to the left, hence heading 68, and leaves 100 * cos(21.7), about 93 km/h over
        // the ground.
        r.windSpeedKts = 20;
        r.windSpeedKmh = 37.04;
        r.windToDirection = 180;
        r.trueAirspeedKmh = 100;
        r.legTrueCourse[1] = 90;
        r.legTrueHeading[1] = 68;
        // Each step subtracts: 68 - 2 variation = 66, and 66 - (-3) deviation = 69 for the
        // compass. A negative deviation therefore raises the heading.
        r.legMagneticHeading[1] = 66;
        r.legDeviation[1] = -3;
        r.legCompassHeading[1] = 69;
        r.legDistanceKm[1] = 111;
        r.legGroundSpeedKmh[1] = 93;
        // 111.177 km at 93 km/h take 71.7 minutes, cut to 1 h 11 min.
        r.legHours[1] = 1;
        r.legMinutes[1] = 11;
        r.legFuelLitres[1] = 12.5;
        r.totalDistanceKm = 111.177;
        r.totalHours = 1;
        r.totalMinutes = 11;
        r.reserveMinutes = 45;
        r.totalFuelLitres = 20;
        // A font whose lines fit the 180 twips between the lines of an
        // airfield block, as 8 points do.
        job.lastPage().lineHeight = 180;
    }

    // Prints the state as it is now onto the fixture's job and returns the first page, which the
    // job owns. A test calls it once, after its last change to the state; tests that print several
    // times make a new job for each. The check inside is an EXPECT because a gtest ASSERT cannot
    // stand in a function that returns a value.
    const support::RecordingCanvas& print() {
        printout::printFlightPlan(job, state.print, state.routing, state.flight,
                                  QStringLiteral("Courier New"), 10, today);
        EXPECT_FALSE(job.finished());  // ending the job is the caller's
        return job.pageAt(0);
    }

    // The text written at (x, y), or "(nichts)" when none was.
    static QString textAt(const support::RecordingCanvas& page, double x, double y) {
        // Compares positions exactly and takes the first match in drawing order, so a text moved
        // by a single twip counts as not found.
        for (const CanvasOperation& op : page.texts()) {
            if (op.x1 == x && op.y1 == y) {
                return op.text;
            }
        }
        // A marker instead of an empty string, so that a missing text cannot be mistaken for an
        // empty one that was drawn.
        return QStringLiteral("(nichts)");
    }

    // Six legs, every point an airfield landed at with a runway, and the
    // daylight window: as much as the page can hold.
    void fillThePage() {
        planning::RouteResults& r = state.routing.results;
        // Six legs have seven points, so the loop below runs to 7.
        r.legCount = 6;
        for (int p = 1; p <= 7; ++p) {
            AirfieldFields fields{QStringLiteral("Platz %1").arg(p)};
            // Gives the runways 01 to 07, a different one for each airfield.
            fields.runway = QStringLiteral("0%1").arg(p);
            state.routing.route.routePointRecord[p] = airfield(fields);
        }
        state.routing.route.landingBoxTicked.fill(true);
        r.daylight = planning::daylightWindowOf(r.legFrom[1], r.legTo[1], 400, 5, today);
    }

    windows::SharedState state;
    support::KeptPrintJob job;
    // A fixed midsummer day in place of the current date: the sun times, the two hours between UTC
    // and local time and the "Stand 21.06.2024, Sommerzeit" heading all depend on it.
    QDate today{2024, 6, 21};
};

TEST_F(FlightPlanPrintTest, SmallPrintHasGridTitlesOneLegColumnTotalsAndNothingBelow) {
    const auto& page = print();
    // Row titles share x = 550 and are told apart by y. A title of two lines has two entries, such
    // as "Wind bläst " at 2100 with "aus Richtung" at 2300.
    const QList<std::pair<double, const char*>> titles = {
        {700, "Start"},          {1200, "Ziel"},         {1700, "Windstärke"},
        {2100, "Wind bläst "},   {2300, "aus Richtung"}, {2700, "True Course"},
        {3200, "True Heading"},  {3600, "minus"},        {3800, "Variation"},
        {4200, "Magn. Heading"}, {4600, "minus"},        {4800, "Deviation"},
        {5090, "COMPASS"},       {5290, "HEADING"},      {6200, "Entfernung"},
        {6700, "True Airspeed"}, {7200, "Groundspeed"},  {7700, "Flugdauer"},
        {8200, "Verbrauch"}};
    for (const auto& [y, text] : titles) {
        EXPECT_EQ(textAt(page, 550, y), QString::fromUtf8(text)) << y;
    }

    // The first leg's column. Place names are cut after six characters onto two lines, "Hochfe"
    // and "ld-Süd", and start 50 further right than the values. The wind is printed as where it
    // comes from: blowing towards 180 gives 360, not 0.
    const QList<std::tuple<double, double, const char*>> column = {
        {2050, 530, "Hochfe"},    {2050, 740, "ld-Süd"},     {2050, 1030, "Nordhe"},
        {2050, 1240, "im    "},   {2000, 1570, " 37 km/h"},  {2000, 1820, " 20 kts"},
        {2000, 2200, " 360 "},    {2000, 2700, " 90 "},      {2000, 3200, " 68 "},
        {2000, 3700, "  2"},      {2000, 4200, " 66 "},      {2000, 4700, "  -3 "},
        {2000, 5200, " 69 "},     {2000, 6200, " 111 km"},   {2000, 6700, " 100 km/h"},
        {2000, 7200, " 93 km/h"}, {2000, 7700, " 1 h 11 '"}, {2000, 8200, " 12,5 l"}};
    for (const auto& [x, y, text] : column) {
        EXPECT_EQ(textAt(page, x, y), QString::fromUtf8(text)) << x << "," << y;
    }
    // The other five columns stay empty but ruled.
    for (const CanvasOperation& op : page.texts()) {
        // Above 8500 lies the table. The second leg's values would start at x = 3000, so a text at
        // 2950 or beyond would belong to a leg that does not exist.
        if (op.y1 < 8500) {
            EXPECT_LT(op.x1, 2950) << op.text.toStdString();
        }
        EXPECT_EQ(op.fontFamily, QStringLiteral("Courier New"));
        EXPECT_DOUBLE_EQ(op.fontPoints, 10);
        EXPECT_FALSE(op.bold) << op.text.toStdString();
    }

    EXPECT_EQ(textAt(page, 700, 8900), QStringLiteral("Die Gesamtstrecke ist 111 km lang"));
    EXPECT_EQ(textAt(page, 700, 9150), QStringLiteral("Die Gesamtflugdauer ist 1 h und 11 min"));
    EXPECT_EQ(textAt(page, 700, 9400),
              QStringLiteral("Der Gesamtverbrauch (plus 45 min Reserve) ist 20 l"));
    EXPECT_EQ(textAt(page, 6600, 8800), QStringLiteral("  ZIRKAVO"));
    EXPECT_EQ(textAt(page, 6600, 9100), QStringLiteral("     von"));
    EXPECT_EQ(textAt(page, 6600, 9400), printout::CREDIT_LINE);

    // Every text starts at a black point of its own position.
    const auto& ops = page.operations();
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == Kind::Text) {
            // Has to stop the test here, because ops[i - 1] would otherwise reach before the first
            // operation.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(ops[i - 1].kind, Kind::Point) << ops[i].text.toStdString();
            EXPECT_EQ(ops[i - 1].x1, ops[i].x1);
            EXPECT_EQ(ops[i - 1].y1, ops[i].y1);
            EXPECT_EQ(ops[i - 1].color, platform::BLACK);
        }
    }

    // Grid: 1 + 14 horizontal rules, the line under "Start", 60 lines of the
    // two bars, 1 + 6 verticals; frame, two totals frames and outer frame.
    const auto lines = page.lines();
    // 1 + 14 + 1 + 60 + 1 + 6 = 83. A change to the grid has to be carried into this sum.
    EXPECT_EQ(lines.size(), 83u);
    for (const CanvasOperation& line : lines) {
        EXPECT_EQ(line.lineStyle, platform::LineStyle::Solid);
        EXPECT_EQ(line.color, platform::BLACK);
    }
    int boxes = 0;
    for (const CanvasOperation& op : ops) {
        // The comparison adds 1 for a box and 0 for anything else.
        boxes += op.kind == Kind::Box;
    }
    EXPECT_EQ(boxes, 4);
    EXPECT_FALSE(page.hasText(QStringLiteral("A = Alpha")));
    EXPECT_FALSE(page.hasText(QStringLiteral("LICHTSIGNALE IN D. LUFT:")));
}

TEST_F(FlightPlanPrintTest, GermanTitlesAndSpeedsInKnots) {
    state.print.printLanguage = QStringLiteral("deutsch");
    state.flight.aircraft.speedUnit = QStringLiteral("kts");
    // The results keep km/h whatever unit is printed. This value is exactly 54 kts, so the text
    // below shows the conversion without any rounding.
    state.routing.results.trueAirspeedKmh = 54 * 1.852;
    state.routing.results.legGroundSpeedKmh[1] = 93;
    state.routing.results.windToDirection = 270;  // wind from 90
    const auto& page = print();
    const QList<std::pair<double, const char*>> titles = {
        {2700, "Kartenkurs"},  {3100, "Kurs mit"},      {3300, "Windeinfluss"},
        {4200, "Kompasskurs"}, {5200, "STEUERKURS"},    {6600, "Geschwindigk."},
        {6800, "in der Luft"}, {7100, "Geschwindigk."}, {7300, "über Grund"},
        {1700, "Windstärke"},  {7700, "Flugdauer"}};
    for (const auto& [y, text] : titles) {
        EXPECT_EQ(textAt(page, 550, y), QString::fromUtf8(text)) << y;
    }
    EXPECT_FALSE(page.hasText(QStringLiteral("COMPASS")));
    EXPECT_FALSE(page.hasText(QStringLiteral("True Course")));
    EXPECT_EQ(textAt(page, 2000, 6700), QStringLiteral(" 54 kts"));
    EXPECT_EQ(textAt(page, 2000, 7200), QStringLiteral(" 50 kts"));  // 93 / 1.852 = 50.2
    // The wind is printed in both units even when the aircraft's speeds are in knots.
    EXPECT_EQ(textAt(page, 2000, 1570), QStringLiteral(" 37 km/h"));
    EXPECT_EQ(textAt(page, 2000, 1820),
              QStringLiteral(" 20 kts"));  // 180 high, up from 1830 to end on the rule at 2000
    EXPECT_EQ(textAt(page, 2000, 2200), QStringLiteral(" 90 "));
}

TEST_F(FlightPlanPrintTest, LargePrintHasTheRuledNotesBoxAndTheReferenceColumn) {
    state.print.printSize = QStringLiteral("Gross");
    const auto& page = print();
    const CanvasOperation* notes = page.findText(
        QStringLiteral("Platz für weitere Vermerke (Frequenzen, Anflugrichtung,...)"));
    // Stops the test when the text is missing, since the pointer is used in the next lines.
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->bold);
    EXPECT_EQ(notes->x1, 700);
    EXPECT_EQ(notes->y1, 10200);

    // Collects the writing lines in drawing order, so the comparison checks their number, their
    // spacing of 500 and their order from top to bottom at once.
    std::vector<double> dashDot;
    for (const CanvasOperation& line : page.lines()) {
        if (line.lineStyle == platform::LineStyle::DashDot) {
            EXPECT_EQ(line.x1, 400);
            EXPECT_EQ(line.x2, 8000);
            EXPECT_EQ(line.y1, line.y2);
            dashDot.push_back(line.y1);
        }
    }
    EXPECT_EQ(dashDot,
              (std::vector<double>{11000, 11500, 12000, 12500, 13000, 13500, 14000, 14500}));
    bool lowerBox = false;
    for (const CanvasOperation& op : page.operations()) {
        lowerBox |= op.kind == Kind::Box && op.x1 == 400 && op.y1 == 10000 && op.x2 == 8100 &&
                    op.y2 == 15000;
    }
    EXPECT_TRUE(lowerBox);

    // The spelling alphabet stands in two columns with 250 between lines: N is 13 lines below A,
    // 600 + 13 * 250 = 3850, and Z is 11 lines below O, 600 + 11 * 250 = 3350.
    EXPECT_EQ(textAt(page, 8300, 600), QStringLiteral("A = Alpha"));
    EXPECT_EQ(textAt(page, 8300, 3850), QStringLiteral("N = November"));
    EXPECT_EQ(textAt(page, 9700, 600), QStringLiteral("O = Oscar"));
    EXPECT_EQ(textAt(page, 9700, 3350), QStringLiteral("Z = Zulu"));
    const struct {
        double y;
        const char* text;
        bool bold;
    } signals_[] = {{4500, "LICHTSIGNALE IN D. LUFT:", true},
                    {5150, "Platzrunde fortsetzen, ein", false},
                    {8100, "WEISSES BLINKSIGNAL:", true},
                    {10050, "Halt/Stop", false},
                    {12750, "dem Flugplatz zurück", false}};
    for (const auto& s : signals_) {
        const CanvasOperation* op = page.findText(QString::fromUtf8(s.text));
        ASSERT_NE(op, nullptr) << s.text;
        EXPECT_EQ(op->x1, 8300);
        EXPECT_EQ(op->y1, s.y);
        EXPECT_EQ(op->bold, s.bold) << s.text;
    }
    // findText is used without a null check here because the text was already found at (8300, 600)
    // above.
    EXPECT_FALSE(page.findText(QStringLiteral("A = Alpha"))->bold);
    EXPECT_FALSE(page.hasText(QStringLiteral("ZUSATZINFORMATIONEN")));
}

TEST_F(FlightPlanPrintTest, ExtraPrintListsEachAirfieldOnceMovingUpForSkippedPoints) {
    state.print.printSize = QStringLiteral("Zusatz");
    AirfieldFields first;
    first.name = QStringLiteral("Hochfeld-Süd");
    AirfieldFields second;
    second.name = QStringLiteral("Nordheim");
    second.coordinates = QStringLiteral("4900N 1730E");
    second.frequency = QStringLiteral("???Î???");
    second.surface = QStringLiteral("0");
    second.runway = QStringLiteral("xx");
    second.approval = QStringLiteral(" ");
    second.gafor = QStringLiteral("??");
    second.customs = QStringLiteral(" ");
    second.fuel100LL = QStringLiteral(" ");
    second.indicator = QStringLiteral("????");
    AirfieldFields third = first;
    third.name = QStringLiteral("Dritthausen");
    // The code 00 is the one that cannot be printed as stored plus 18: it stands for 18/36.
    third.runway = QStringLiteral("00");
    third.customs = QStringLiteral("2");
    third.fuelUnknown = QStringLiteral("1");
    // Start, own place, airfield, the start again, a route file's place text,
    // a third airfield.
    state.routing.results.legCount = 5;
    // Five legs use points 1 to 6. Three of these get no block: 2 and 5 hold no airfield record,
    // and 4 repeats point 1. Point 7 is a complete record, so only the route's length can keep it
    // off the page.
    state.routing.route.routePointRecord[1] = airfield(first);
    state.routing.route.routePointRecord[2] = QStringLiteral("nix");
    state.routing.route.routePointRecord[3] = airfield(second);
    state.routing.route.routePointRecord[4] = airfield(first);
    state.routing.route.routePointRecord[5] = QStringLiteral("Waldsee              4830N 0830E");
    state.routing.route.routePointRecord[6] = airfield(third);
    state.routing.route.routePointRecord[7] =
        airfield(AirfieldFields{QStringLiteral("Hinterm Ende")});
    const auto& page = print();

    const CanvasOperation* header = page.findText(
        QStringLiteral("ZUSATZINFORMATIONEN über die Flugplätze (Stand 21.06.2024, Sommerzeit)"));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->bold);
    // The ruled notes area of the large print must not appear in this size.
    for (const CanvasOperation& line : page.lines()) {
        EXPECT_NE(line.lineStyle, platform::LineStyle::DashDot);
    }
    EXPECT_TRUE(page.hasText(QStringLiteral("Z = Zulu")));

    // p = 1 (Y 640), p = 3 after one skip (Y 1280), p = 6 after three (Y 1920).
    auto lineAt = [&page](double y) {
        // Joins the texts of one printed line in drawing order, because a line can consist of
        // several pieces: name and indicator are bold and drawn apart from the rest. The x range
        // leaves out the reference column, which starts at 8300.
        QString text;
        for (const CanvasOperation& op : page.texts()) {
            if (op.y1 == y && op.x1 >= 700 && op.x1 < 8300) {
                text += op.text;
            }
        }
        return text;
    };
    EXPECT_EQ(lineAt(10490), QStringLiteral("EDXA  Hochfeld-Süd          Freq: 123,500  Richt: "
                                            "07/25  Lang (m): 650 "));
    EXPECT_EQ(lineAt(10670), QStringLiteral("4800N 0900E  GAFOR 61  Belag: Gras  Zulass: Mo/UL  "
                                            "Höhe (m):  450"));
    EXPECT_EQ(lineAt(10850),
              QStringLiteral("Zoll: Ja  Sprit: Ja    SR : 3.24 UTC   SS : 19.27 UTC"));
    EXPECT_EQ(lineAt(11130),
              QStringLiteral("Nordheim              Freq: ???,???  Richt: ??  Lang (m): 650 "));
    EXPECT_EQ(lineAt(11310), QStringLiteral("4900N 1730E  GAFOR ??  Belag: ??  Zulass: ??  "
                                            "Höhe (m):  450"));
    // Only the start is compared, because this test is not about the sun times at the second
    // position.
    EXPECT_TRUE(lineAt(11490).startsWith(QStringLiteral("Zoll: Nein  Sprit: Nein    SR :")));
    EXPECT_EQ(lineAt(11770), QStringLiteral("EDXA  Dritthausen           Freq: 123,500  Richt: "
                                            "18/36  Lang (m): 650 "));
    EXPECT_TRUE(lineAt(12130).startsWith(QStringLiteral("Zoll: ??  Sprit: ??    SR :")));
    EXPECT_FALSE(page.hasText(QStringLiteral("Waldsee")));
    EXPECT_EQ(lineAt(12410), QString());  // point 7 lies beyond the route

    // The indicator, two blanks and the name padded to 20 characters form one bold text, so the
    // padding belongs to the search.
    const CanvasOperation* name = page.findText(QStringLiteral("EDXA  Hochfeld-Süd        "));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->bold);
    EXPECT_FALSE(page.findText(QStringLiteral("4800N 0900E  GAFOR 61  Belag: Gras  Zulass: "
                                              "Mo/UL  Höhe (m):  450"))
                     ->bold);
}

TEST_F(FlightPlanPrintTest, LocalTimesFollowTheTimeModeAndAnOwnStartPlaceIsSkipped) {
    state.print.printSize = QStringLiteral("Zusatz");
    state.print.timeMode = QStringLiteral("lokal");
    // The start is a place without a record. It must not use up a block, so the airfield at point
    // 2 moves into the first one.
    state.routing.route.routePointRecord[1] = QStringLiteral("nix");
    state.routing.route.routePointRecord[2] =
        airfield(AirfieldFields{QStringLiteral("Hochfeld-Süd")});
    const auto& page = print();
    // p = 2 after the skipped start: Y = 640, the first block's place.
    const CanvasOperation* times =
        page.findText(QStringLiteral("Zoll: Ja  Sprit: Ja    SR : 5.24 Lokal   SS : 21.27 Lokal"));
    ASSERT_NE(times, nullptr);
    EXPECT_EQ(times->y1, 10850);
    EXPECT_EQ(textAt(page, 700, 10490), QStringLiteral("EDXA  Hochfeld-Süd        "));
    // The second block's place, 11130, stays empty as there is just one airfield.
    EXPECT_EQ(textAt(page, 700, 9850 + 1280), QStringLiteral("(nichts)"));
}

TEST_F(FlightPlanPrintTest, EachAirfieldGetsTheSunTimesOfItsOwnLatitude) {
    // Same longitude, seven degrees apart: at midsummer the coast has nearly
    // forty minutes more daylight in the evening than the Alps.
    state.print.printSize = QStringLiteral("Zusatz");
    AirfieldFields alps;
    alps.name = QStringLiteral("Bergwiese");
    alps.coordinates = QStringLiteral("4735N 1100E");
    AirfieldFields coast;
    coast.name = QStringLiteral("Deichweide");
    coast.coordinates = QStringLiteral("5430N 1100E");
    AirfieldFields unknown;
    unknown.name = QStringLiteral("Irgendwo");
    unknown.coordinates = QStringLiteral("????N ????E");
    state.routing.results.legCount = 2;
    state.routing.route.routePointRecord[1] = airfield(alps);
    state.routing.route.routePointRecord[2] = airfield(coast);
    state.routing.route.routePointRecord[3] = airfield(unknown);
    const auto& page = print();
    // Sunrise and sunset lie around 11.17 UTC at both airfields, since they share a longitude.
    // Only the distance from that middle differs: the coast has 38 minutes more at either end.
    EXPECT_EQ(textAt(page, 700, 10850),
              QStringLiteral("Zoll: Ja  Sprit: Ja    SR : 3.18 UTC   SS : 19.17 UTC"));
    EXPECT_EQ(textAt(page, 700, 11490),
              QStringLiteral("Zoll: Ja  Sprit: Ja    SR : 2.40 UTC   SS : 19.55 UTC"));
    // No position: the middle of the country, and 0 degrees east.
    EXPECT_EQ(textAt(page, 700, 12130),
              QStringLiteral("Zoll: Ja  Sprit: Ja    SR : 3.45 UTC   SS : 20.18 UTC"));
}

TEST_F(FlightPlanPrintTest, WithAutoEachLegShowsItsOwnVariation) {
    planning::RouteResults& r = state.routing.results;
    r.legCount = 2;
    r.legFrom[2] = r.legTo[1];
    r.legTo[2] = QStringLiteral("Ostdorf              4900N 1000E");
    r.automaticVariation = true;
    // Two values of different sign show that each column takes its own leg's variation. Column 2
    // starts 1000 to the right of column 1.
    r.legVariation[1] = 3;
    r.legVariation[2] = -1;
    state.flight.variationText = QStringLiteral("auto");
    const auto& page = print();
    EXPECT_EQ(textAt(page, 2000, 3700), QStringLiteral("   3 "));
    EXPECT_EQ(textAt(page, 3000, 3700), QStringLiteral("  -1 "));
    // A typed variation is printed as it stands after two blanks, "  2". The word "auto" must not
    // take that way onto the page.
    EXPECT_FALSE(page.hasText(QStringLiteral("  auto")));
}

TEST_F(FlightPlanPrintTest, TheDaylightWindowStandsInAFrameBelowTheTotals) {
    planning::RouteResults& r = state.routing.results;
    // 71 minutes are the leg's 1 h 11 min.
    r.daylight = planning::daylightWindowOf(r.legFrom[1], r.legTo[1], 71, 0, today);
    const QStringList lines = planning::daylightWindowLines(*r.daylight, QStringLiteral("UTC"));
    for (const char* size : {"Klein", "Gross"}) {
        state.print.printSize = QString::fromLatin1(size);
        // A new job for each size, so that the page read below holds the drawing of one print
        // only.
        support::KeptPrintJob fresh;
        fresh.lastPage().lineHeight = 180;
        printout::printFlightPlan(fresh, state.print, state.routing, state.flight,
                                  QStringLiteral("Courier New"), 10, today);
        const auto& page = fresh.pageAt(0);
        // The two lines, wrapped where they would leave the frame, one below
        // the other from 9950 down.
        QStringList written;
        // The y expected for the next line. After the loop it stands one line below the last text
        // and gives the frame's height.
        double y = 9950;
        for (const CanvasOperation& op : page.texts()) {
            // The window starts below the totals. Its lower limit of 11100 keeps out the notes
            // heading of the large print, which shares x = 700: with three lines written, that
            // heading stands at 11250.
            if (op.y1 >= 9900 && op.x1 == 700 && op.y1 < 10100 + 250 * 4) {
                EXPECT_EQ(op.y1, y) << op.text.toStdString();
                EXPECT_LE(op.x2, 7900) << op.text.toStdString();
                written << op.text;
                y += 250;
            }
        }
        // Lines are broken at blanks, so joining the pieces with a blank gives back the original
        // wording and shows that nothing was lost in wrapping.
        EXPECT_EQ(written.join(QLatin1Char(' ')), lines.join(QLatin1Char(' '))) << size;
        EXPECT_GT(written.size(), 2) << size;  // the second line is too long for one

        double frameBottom = 0;
        double outerBottom = 0;
        double lowerTop = 0;
        for (const CanvasOperation& op : page.operations()) {
            if (op.kind != Kind::Box) {
                continue;
            }
            // Boxes are recognised by their upper left corner: the daylight frame at (500, 9850),
            // the outer frame at (400, 400), and the remaining one at x = 400 is the lower box,
            // which the small print does not have.
            if (op.x1 == 500 && op.y1 == 9850) {
                frameBottom = op.y2;
            } else if (op.x1 == 400 && op.y1 == 400) {
                outerBottom = op.y2;
            } else if (op.x1 == 400) {
                lowerTop = op.y1;
            }
        }
        // For three lines y ends at 9950 + 3 * 250 = 10700, so the frame ends at 10750 and the
        // outer frame at 10850. Without a window the outer frame ends at 9800, so everything below
        // moves down by 1050.
        EXPECT_EQ(frameBottom, y + 50) << size;
        EXPECT_EQ(outerBottom, frameBottom + 100) << size;
        if (state.print.printSize == "Gross") {
            // Everything below moves down as far as the outer frame grew.
            EXPECT_EQ(lowerTop, 10000 + outerBottom - 9800);
            EXPECT_EQ(
                textAt(page, 700, 10200 + outerBottom - 9800),
                QStringLiteral("Platz für weitere Vermerke (Frequenzen, Anflugrichtung,...)"));
        }
    }
}

TEST_F(FlightPlanPrintTest, RunwayWindForEachAirfieldLandedAt) {
    state.print.printSize = QStringLiteral("Zusatz");
    planning::RouteResults& r = state.routing.results;
    r.legCount = 3;
    // The runway end facing the wind is the one printed. Typed variation: 230 - 2 = 228 magnetic,
    // 48 degrees off runway 18, giving 20 * cos 48 = 13 kt head and 20 * sin 48 = 15 kt cross. On
    // 27 the angle is 42 degrees, so the two figures swap. With 4 degrees the angles are 46 and
    // 44, and all four round to 14.
    r.windToDirection = 50;  // from 230
    r.windSpeedKts = 20;
    AirfieldFields start{QStringLiteral("Startwiese")};
    AirfieldFields stop{QStringLiteral("Zwischenlandung")};
    stop.runway = QStringLiteral("00");
    AirfieldFields over{QStringLiteral("Überflug")};
    over.runway = QStringLiteral("09");
    AirfieldFields last{QStringLiteral("Zielplatz")};
    last.runway = QStringLiteral("09");
    state.routing.route.routePointRecord[1] = airfield(start);
    state.routing.route.routePointRecord[2] = airfield(stop);
    state.routing.route.routePointRecord[3] = airfield(over);
    state.routing.route.routePointRecord[4] = airfield(last);
    state.routing.route.landingBoxTicked.fill(false);
    // The tick at index 1 makes point 2 a landing. The last point has no tick and still gets its
    // wind line, as the route ends there.
    state.routing.route.landingBoxTicked[1] = true;
    // Typed 2 degrees east, or the model's 4 at 48 N 9 E in June 2027.
    const struct {
        const char* variation;
        const char* stopLine;
        const char* lastLine;
    } cases[] = {
        {"2", "Piste 18: Gegenwind 13 kt, Seitenwind 15 kt von rechts",
         "Piste 27: Gegenwind 15 kt, Seitenwind 13 kt von links"},
        {"auto", "Piste 18: Gegenwind 14 kt, Seitenwind 14 kt von rechts",
         "Piste 27: Gegenwind 14 kt, Seitenwind 14 kt von links"},
    };
    for (const auto& c : cases) {
        state.flight.variationText = QString::fromLatin1(c.variation);
        // The flag and the typed text are set together, because a print with "auto" needs both.
        r.automaticVariation = state.flight.variationText == "auto";
        support::KeptPrintJob fresh;
        fresh.lastPage().lineHeight = 180;
        printout::printFlightPlan(fresh, state.print, state.routing, state.flight,
                                  QStringLiteral("Courier New"), 10, QDate(2027, 6, 21));
        const auto& page = fresh.pageAt(0);
        // The start is not landed at and the third point is flown over; the
        // landing's block has a fourth line and pushes the next one down.
        EXPECT_EQ(textAt(page, 700, 10490 + 640 + 3 * 180), QString::fromUtf8(c.stopLine))
            << c.variation;
        // A block with the wind line is 4 * 180 + 100 = 820 high instead of 640, so the third
        // airfield starts at 11130 + 820 = 11950.
        const double overTop = 10490 + 640 + 4 * 180 + 100;
        EXPECT_EQ(textAt(page, 700, overTop), QStringLiteral("EDXA  Überflug            "));
        EXPECT_EQ(textAt(page, 700, overTop + 640 + 3 * 180), QString::fromUtf8(c.lastLine))
            << c.variation;
        int windLines = 0;
        for (const CanvasOperation& op : page.texts()) {
            windLines += op.text.startsWith(QStringLiteral("Piste "));
        }
        // Counts over the whole page, so a wind line for the start or the overflown point would
        // show up wherever it stood.
        EXPECT_EQ(windLines, 2) << c.variation;
    }

    // No wind, no lines.
    r.windSpeedKts = 0;
    r.automaticVariation = false;
    state.flight.variationText = QStringLiteral("2");
    // The fixture's own job has not been printed on in this test, so its page holds only the calm
    // print.
    const auto& calm = print();
    for (const CanvasOperation& op : calm.texts()) {
        EXPECT_FALSE(op.text.startsWith(QStringLiteral("Piste "))) << op.text.toStdString();
    }
}

// Every text as the box it covers on the recording page.
struct TextBox {
    double left, top, right, bottom;
    QString text;
};

std::vector<TextBox> textBoxes(const support::RecordingCanvas& page) {
    std::vector<TextBox> boxes;
    for (const CanvasOperation& op : page.texts()) {
        // Texts made of blanks show nothing on paper and cannot cover anything, so they are left
        // out.
        if (!op.text.trimmed().isEmpty()) {
            // With a reference size set, the height grows with the font: 226.6 measured at 10
            // points is 271.9 at 12. Without one, the page's line height applies to every text.
            const double height = page.measuredPoints > 0
                                      ? page.lineHeight * op.fontPoints / page.measuredPoints
                                      : page.lineHeight;
            boxes.push_back({op.x1, op.y1, op.x2, op.y1 + height, op.text});
        }
    }
    return boxes;
}

TEST_F(FlightPlanPrintTest, EverySizeStaysOnThePageWithNoTextOverAnother) {
    fillThePage();
    for (const char* size : {"Klein", "Gross", "Zusatz"}) {
        // 8 and 12 points: the larger font needs more room below the table.
        for (const double lineHeight : {180.0, 276.0}) {
            state.print.printSize = QString::fromLatin1(size);
            SCOPED_TRACE(testing::Message() << size << " " << lineHeight);
            // As laid out. (Drawn smaller, the recording page would keep its
            // text sizes and tell nothing about overlaps.)
            support::KeptPrintJob laidOut;
            laidOut.lastPage().lineHeight = lineHeight;
            printout::printFlightPlan(laidOut, state.print, state.routing, state.flight,
                                      QStringLiteral("Courier New"), 10, today);
            // The job keeps its default paper size here, so positions and text sizes belong to the
            // same scale.
            const std::vector<TextBox> boxes = textBoxes(laidOut.pageAt(0));
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                    // Below the totals the lines follow the font; above, and
                    // in the reference column, they stand where they always
                    // stood.
                    if ((boxes[i].top < 9700 && boxes[j].top < 9700) ||
                        (boxes[i].left >= 8300 && boxes[j].left >= 8300)) {
                        continue;
                    }
                    // Two boxes are apart if one ends before the other begins, across or down.
                    // Touching edges count as apart, so lines may follow each other without a gap.
                    // A pair is skipped only if both texts lie above 9700 or both in the reference
                    // column; a text above against one below is still compared.
                    const bool apart =
                        boxes[i].right <= boxes[j].left || boxes[j].right <= boxes[i].left ||
                        boxes[i].bottom <= boxes[j].top || boxes[j].bottom <= boxes[i].top;
                    EXPECT_TRUE(apart)
                        << boxes[i].text.toStdString() << " / " << boxes[j].text.toStdString();
                }
            }

            // On A4 less its margins the page is drawn smaller where it
            // would run past the foot.
            support::KeptPrintJob a4;
            // A4 measures 11906 by 16838 twips, so this leaves about 720, half an inch, for the
            // margins in each direction.
            a4.printableWidth = 11186;
            a4.printableHeight = 16117;
            a4.lastPage().lineHeight = lineHeight;
            printout::printFlightPlan(a4, state.print, state.routing, state.flight,
                                      QStringLiteral("Courier New"), 10, today);
            // Without an airspace block even the fullest plan stays on one sheet: it is scaled
            // down and not continued.
            EXPECT_EQ(a4.pageCount(), 1);
            double lowest = 0;
            for (const CanvasOperation& op : a4.pageAt(0).operations()) {
                lowest = std::max({lowest, op.y1, op.y2});
            }
            EXPECT_LE(lowest, a4.printableHeight);
            if (state.print.printSize == "Zusatz") {
                // Seven blocks of four lines fill the page.
                EXPECT_GT(lowest, a4.printableHeight * 0.95);
            }
        }
    }
}

TEST_F(FlightPlanPrintTest, TheAirspaceBlockStandsBelowThePlanOrOnTheNextPage) {
    QStringList block = {
        QStringLiteral("Lufträume auf der Strecke (Flughöhe 2500 ft MSL):"),
        QStringLiteral("Strecke 1 Hochfeld-Süd – Nordheim:"),
        QStringLiteral("km 12–19 CTR Nordheim (D) GND – 2500 ft MSL in Flughöhe"),
    };
    for (int k = 2; k <= 6; ++k) {
        // QString::arg replaces every %1 with the same number, so k = 2 gives "Strecke 2 Platz 2 –
        // Platz 3:". With the three lines above, the block has 13.
        block << QStringLiteral("Strecke %1 Platz %1 – Platz %2:").arg(k).arg(k + 1)
              << QStringLiteral("keine");
    }
    // Prints the current state in the given size with the block. The job is handed back to the
    // caller, who must keep it as long as pages and texts from it are in use.
    const auto printed = [&](const char* size) {
        auto a4 = std::make_unique<support::KeptPrintJob>();
        a4->printableWidth = 11186;
        a4->printableHeight = 16117;
        a4->lastPage().lineHeight = 180;
        state.print.printSize = QString::fromLatin1(size);
        printout::printFlightPlan(*a4, state.print, state.routing, state.flight,
                                  QStringLiteral("Courier New"), 10, today, block);
        return a4;
    };
    // The small plan leaves room below it.
    const auto small = printed("Klein");
    ASSERT_EQ(small->pageCount(), 1);
    const CanvasOperation* title = small->pageAt(0).findText(block[0]);
    ASSERT_NE(title, nullptr);
    const CanvasOperation* crossing = small->pageAt(0).findText(block[2]);
    ASSERT_NE(crossing, nullptr);
    // The block keeps its order, and its lines lie between the title and the foot of the page.
    EXPECT_GT(crossing->y1, title->y1);
    EXPECT_LT(crossing->y1, small->printableHeight);

    // Seven airfields fill the page of the extra plan: the block goes on.
    fillThePage();
    const auto extra = printed("Zusatz");
    ASSERT_EQ(extra->pageCount(), 2);
    // The block moves as a whole: not even its title may stay behind on the full first page.
    EXPECT_FALSE(extra->pageAt(0).hasText(block[0]));
    for (const QString& line : block) {
        EXPECT_TRUE(extra->pageAt(1).hasText(line)) << line.toStdString();
    }
}

// The whole page as a pilot reads it, in the measures of a fixed-pitch font
// (0.6 em wide, lines 1.13 em high) at 8, 10 and 12 points: no rule runs
// through a text, and no text lies over another (the reference column's
// lines keep their fixed spacing and are left out among themselves).
TEST_F(FlightPlanPrintTest, NoTextIsCrossedByARuleOrByAnotherText) {
    planning::RouteResults& r = state.routing.results;
    r.legCount = 6;
    // Without wind the airfield blocks have no runway wind line, although every landing box is
    // ticked below.
    r.windSpeedKts = 0;
    r.windSpeedKmh = 0;
    for (int v = 1; v <= 6; ++v) {
        r.legFrom[v] = r.legFrom[1];
        r.legTo[v] = r.legTo[1];
        r.legTrueCourse[v] = 359;
        r.legTrueHeading[v] = 359;
        r.legMagneticHeading[v] = 357;
        // The values are picked for wide texts. The compass heading wraps past north: 357 - (-10)
        // = 367, printed as 7.
        r.legDeviation[v] = -10;
        r.legCompassHeading[v] = 7;
        r.legDistanceKm[v] = 1111;
        r.legGroundSpeedKmh[v] = 188;
        r.legHours[v] = 10;
        r.legMinutes[v] = 59;
        r.legFuelLitres[v] = 112.5;
    }
    r.trueAirspeedKmh = 188;
    for (int p = 1; p <= 7; ++p) {
        AirfieldFields fields{QStringLiteral("Platz %1").arg(p)};
        state.routing.route.routePointRecord[p] = airfield(fields);
    }
    state.routing.route.landingBoxTicked.fill(true);
    r.daylight = planning::daylightWindowOf(r.legFrom[1], r.legTo[1], 400, 5, today);
    for (const char* size : {"Klein", "Gross", "Zusatz"}) {
        for (const char* language : {"englisch", "deutsch"}) {
            for (const double points : {8.0, 10.0, 12.0}) {
                SCOPED_TRACE(testing::Message() << size << " " << language << " " << points);
                state.print.printSize = QString::fromLatin1(size);
                state.print.printLanguage = QString::fromLatin1(language);
                support::KeptPrintJob paper;
                support::RecordingCanvas& page = paper.lastPage();
                // The widths and heights below hold for 10 points, where one em is 200 twips: 0.6
                // * 200 = 120. They have to be set before printing, since the printout wraps and
                // places its lines by them.
                page.measuredPoints = 10;
                page.characterWidth = 120;
                page.lineHeight = 226.6;
                printout::printFlightPlan(paper, state.print, state.routing, state.flight,
                                          QStringLiteral("Liberation Mono"), points, today);
                const std::vector<TextBox> boxes = textBoxes(page);
                // A copy, to which the four sides of every box are added, because a frame can cut
                // through a text just as a single line can.
                std::vector<CanvasOperation> rules = page.lines();
                for (const CanvasOperation& op : page.operations()) {
                    if (op.kind == Kind::Box) {
                        // Top, bottom, left and right side, each given as start and end point.
                        for (const auto& [x1, y1, x2, y2] :
                             {std::array{op.x1, op.y1, op.x2, op.y1},
                              std::array{op.x1, op.y2, op.x2, op.y2},
                              std::array{op.x1, op.y1, op.x1, op.y2},
                              std::array{op.x2, op.y1, op.x2, op.y2}}) {
                            CanvasOperation edge;
                            edge.x1 = x1;
                            edge.y1 = y1;
                            edge.x2 = x2;
                            edge.y2 = y2;
                            rules.push_back(edge);
                        }
                    }
                }
                for (const TextBox& text : boxes) {
                    // The comparisons are strict, so a rule along the edge of a text does not
                    // cross it: a text at 1820 with a height of 180 ends at 2000, exactly on the
                    // rule there.
                    for (const CanvasOperation& rule : rules) {
                        // Every rule of the page runs straight across or down.
                        const bool crosses =
                            std::min(rule.x1, rule.x2) < text.right &&
                            std::max(rule.x1, rule.x2) > text.left &&
                            std::min(rule.y1, rule.y2) < text.bottom &&
                            std::max(rule.y1, rule.y2) > text.top &&
                            ((rule.y1 == rule.y2 && rule.y1 > text.top && rule.y1 < text.bottom) ||
                             (rule.x1 == rule.x2 && rule.x1 > text.left && rule.x1 < text.right));
                        EXPECT_FALSE(crosses)
                            << text.text.toStdString() << " crossed at " << rule.x1 << ","
                            << rule.y1 << " - " << rule.x2 << "," << rule.y2;
                    }
                }
                for (std::size_t i = 0; i < boxes.size(); ++i) {
                    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                        // Unlike the test of the page sizes, this one also compares the texts
                        // inside the table with each other.
                        if (boxes[i].left >= 8300 && boxes[j].left >= 8300) {
                            continue;
                        }
                        // Rounding of the positions is no overlap.
                        constexpr double EPSILON = 0.01;
                        const bool apart = boxes[i].right <= boxes[j].left + EPSILON ||
                                           boxes[j].right <= boxes[i].left + EPSILON ||
                                           boxes[i].bottom <= boxes[j].top + EPSILON ||
                                           boxes[j].bottom <= boxes[i].top + EPSILON;
                        // Reports both texts with their positions, since the trace names only
                        // size, language and font.
                        EXPECT_TRUE(apart) << boxes[i].text.toStdString() << " at " << boxes[i].top
                                           << "-" << boxes[i].bottom << " / "
                                           << boxes[j].text.toStdString() << " at " << boxes[j].top;
                    }
                }
            }
        }
    }
}

TEST(RunwayText, PairsAndUnknown) {
    const struct {
        const char* code;
        const char* text;
    } cases[] = {{"00", "18/36"}, {"07", "07/25"}, {"17", "17/35"}, {"01", "01/19"}, {"xx", "??"}};
    for (const auto& c : cases) {
        QString record(282, QLatin1Char(' '));
        // Index 43 counted from 0 is column 44, the runway field that airfield() fills. The rest
        // of the record stays blank, so the text depends on these two characters alone.
        record.replace(43, 2, QString::fromLatin1(c.code));
        EXPECT_EQ(airfields::printedRunwayText(record), QString::fromLatin1(c.text)) << c.code;
    }
}

}  // namespace
