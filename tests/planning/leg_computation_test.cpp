/*
 * Checks the route computation from the typed texts to the printed summary. The fixture hands
 * point, speed, wind and variation texts to computeRoute, which either fills the results in the
 * shared routing state and returns a plan, or shows a message and returns nothing; a returned plan
 * is then written to a recording canvas. The plain tests call single steps directly: course, wind
 * triangle, headings, deviation and planRoute. Points, legs, landing boxes and deviation entries
 * count from 1, recorded text lines from 0. Many expected figures rest on one leg from 48 to 49
 * degrees north, 111.177 km long.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/geo.h"
#include "planning/leg_computation.h"
#include "printout/overview_text.h"
#include "support/recording_canvas.h"
#include "support/scripted_dialogs.h"
#include "windows/shared_state.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using common::PI_APPROX;

// A point label as the main window shows it: name, blank, coordinates.
QString place(const QString& name, const char* coordinates) {
    // The name is padded to 20 characters, so the coordinates start at index 21. A longer name is
    // not cut and would push them to the right. "4800N 0900E" stands for 48 degrees 00 minutes
    // north, 9 degrees 00 minutes east.
    return name.leftJustified(20, QLatin1Char(' ')) + QLatin1Char(' ') +
           QString::fromLatin1(coordinates);
}

// Starts each test with calm air, no variation, 100 km/h and 10 litres an hour. Heading then
// equals course and a leg's hours are its kilometres divided by 100, so a test that changes one
// value sees the effect of that value alone.
class LegComputationTest : public ::testing::Test {
  protected:
    LegComputationTest() {
        state.flight.aircraft.airspeedText = QStringLiteral(" 100");
        state.flight.aircraft.consumptionText = QStringLiteral(" 10");
        state.flight.aircraft.speedUnit = QStringLiteral("km/h");
        state.flight.windDirectionText = QStringLiteral("0");
        state.flight.windSpeedText = QStringLiteral("0");
        state.flight.variationText = QStringLiteral("0");
        // Without a ticked box the reserve is the plain 30 minutes, which is 5 litres at 10 litres
        // an hour. Tests that want landings tick their boxes themselves.
        state.routing.route.landingBoxTicked.fill(false);
    }

    // Fills the points from index 1, the start, onwards and leaves later ones as they are. Setting
    // a shorter route after a longer one would therefore keep the old tail; a test that shortens
    // its route has to overwrite the next point itself.
    void setRoute(std::initializer_list<QString> points) {
        int k = 1;
        for (const QString& text : points) {
            state.routing.route.pointText[k++] = text;
        }
    }

    // The computation as "Anzeigen / Drucken" runs it, with the summary
    // the overview would show.
    bool compute() {
        const std::optional<planning::RoutePlan> plan =
            planning::computeRoute(state.routing, state.flight, state.search, dialogs, planDate);
        // A refused computation must not reach the canvas, not even with a clear: the refusal
        // tests expect the list of operations to be empty. On success the clear comes first, so
        // that the line numbers used by the tests count from the start of this summary.
        if (plan) {
            canvas.clear();
            printout::writeRouteSummary(canvas, *plan, QStringLiteral("UTC"));
        }
        return plan.has_value();
    }

    windows::SharedState state;
    support::ScriptedDialogs dialogs;
    support::RecordingCanvas canvas;
    // Fixed, because the twilight times in the summary and the automatic variation depend on the
    // date. This day lies before the years of the magnetic model, so a test of the automatic
    // variation has to set its own date.
    QDate planDate{2024, 6, 21};
    const QString south = place(QStringLiteral("Südfeld"), "4800N 0900E");
    const QString north = place(QStringLiteral("Nordfeld"), "4900N 0900E");
    const QString west = place(QStringLiteral("Westfeld"), "4900N 0800E");
};

TEST_F(LegComputationTest, NorthboundLegWithoutWindGivesTheWorkedFigures) {
    setRoute({south, north});
    ASSERT_TRUE(compute());
    EXPECT_TRUE(dialogs.messages().empty());

    // 111.177 km at 100 km/h take 66.7 minutes, and the minutes are cut, not rounded: 1 h 6 min.
    // The fuel of 11.118 litres is rounded to a tenth, 11.1. The total is Int(0.5 + 11.118 + 5) =
    // Int(16.618) = 16.
    const planning::RouteResults& r = state.routing.results;
    EXPECT_EQ(r.legCount, 1);
    EXPECT_EQ(r.legFrom[1], south);
    EXPECT_EQ(r.legTo[1], north);
    EXPECT_NEAR(r.totalDistanceKm, 111.177, 0.0005);
    EXPECT_EQ(r.legDistanceKm[1], 111);
    EXPECT_EQ(r.legTrueCourse[1], 0);
    EXPECT_EQ(r.legGroundSpeedKmh[1], 100);
    EXPECT_EQ(r.legTrueHeading[1], 0);
    EXPECT_EQ(r.legMagneticHeading[1], 0);
    EXPECT_EQ(r.legCompassHeading[1], 0);
    EXPECT_EQ(r.legHours[1], 1);
    EXPECT_EQ(r.legMinutes[1], 6);
    EXPECT_DOUBLE_EQ(r.legFuelLitres[1], 11.1);
    EXPECT_EQ(r.totalHours, 1);
    EXPECT_EQ(r.totalMinutes, 6);
    EXPECT_DOUBLE_EQ(r.totalFuelLitres, 16);
    EXPECT_EQ(r.reserveMinutes, 30);
    // The wind is typed as the direction it comes from, but kept as the direction it blows to: 0
    // becomes 180.
    EXPECT_DOUBLE_EQ(r.windToDirection, 180);
    EXPECT_DOUBLE_EQ(r.trueAirspeedKmh, 100);
    // A successful computation also moves the search centre to the start of the last leg, which
    // here is the only one.
    EXPECT_DOUBLE_EQ(state.search.searchCentreLatitude, 48);
    EXPECT_DOUBLE_EQ(state.search.searchCentreLongitude, 9);
}

TEST_F(LegComputationTest, SummaryTextAndColours) {
    setRoute({south, north});
    ASSERT_TRUE(compute());
    // One leg gives five lines, the overall assessment four and the twilight times three, twelve
    // in all. The latest start is the end of twilight less the cut flight time: 20.15 less 1 h 6
    // min is 19.09.
    const QStringList expected = {
        QStringLiteral(" 1 .  Start in : Südfeld               Ziel ist : "
                       "Nordfeld            "),
        QStringLiteral(" Entfernung: 111 km,  True Course: 0 Grad,  Wind aus 0 "
                       "Grad mit 0 kts "),
        QStringLiteral(" Groundspeed: 100  km/h,  True Heading: 0 Grad,  "
                       "Magnetic Heading:  0 Grad"),
        QStringLiteral(" Deviation:  0 Grad, also ist Compass Heading:  0  Grad"),
        QStringLiteral(" Die Flugdauer beträgt ca. 1 h und 6 min, sie brauchen "
                       "ca. 11,1 l Benzin."),
        QStringLiteral(" GESAMTBEURTEILUNG:"),
        QStringLiteral(" Gesamtstrecke = 111 km"),
        QStringLiteral(" Gesamtflugdauer ist ca. 1 h und 6 min."),
        QStringLiteral(" Gesamtverbrauch incl. 30 min Flugreserve = 16 l"),
        // Civil twilight on 21 June 2024: from 2.43 at 48 degrees north, to
        // 20.15 at 49 degrees north, less the 1 h 6 min of the flight.
        QStringLiteral(" Start frühestens  2.43 UTC (bürgerliche Morgendämmerung in Südfeld)"),
        // Wrapped where it would leave the text area.
        QStringLiteral(" Start spätestens  19.09 UTC (Landung in Nordfeld bis 20.15 UTC, Ende"),
        QStringLiteral(" der bürgerlichen Abenddämmerung)"),
    };
    EXPECT_EQ(canvas.textLines(), expected);

    ASSERT_EQ(canvas.operations().front().kind, support::CanvasOperation::Kind::Clear);
    const auto texts = canvas.texts();
    ASSERT_EQ(texts.size(), 12u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Red marks the heading line of the leg (0) and the block of the overall assessment (5 to
        // 8). In blue-green-red order the value 255 fills just the lowest byte, which is the red
        // one.
        const bool red = i == 0 || (i >= 5 && i <= 8);
        EXPECT_EQ(texts[i].color, red ? platform::Color::fromBgr(255) : platform::BLACK) << i;
        EXPECT_EQ(texts[i].fontFamily, QStringLiteral("MS Sans Serif"));
        EXPECT_DOUBLE_EQ(texts[i].fontPoints, 8);
    }
    EXPECT_EQ(texts[0].x1, 0);
    EXPECT_EQ(texts[0].y1, 0);
}

TEST_F(LegComputationTest, TwoTickedLandingsAddTheirReserveAndTheTextSaysSo) {
    setRoute({south, north, south});
    state.routing.route.landingBoxTicked[1] = true;
    state.routing.route.landingBoxTicked[2] = true;
    ASSERT_TRUE(compute());
    // Each ticked landing adds a quarter of an hour to the basic half hour: 30 + 15 + 15 = 60.
    EXPECT_EQ(state.routing.results.reserveMinutes, 60);
    // Int(0.5 + 22.235 + 10 * (0.5 + 2 * 0.25))
    EXPECT_DOUBLE_EQ(state.routing.results.totalFuelLitres, 32);
    // Two legs of five lines fill 0 to 9 and the assessment starts at 10, so its fourth line, the
    // fuel, is number 13.
    EXPECT_EQ(canvas.textLines()[13],
              QStringLiteral(" Gesamtverbrauch incl. 30 min Flugreserve und 30 min für "
                             "Start/Landung = 32 l"));
}

// Only the boxes of destinations on the route count: a hidden ticked box
// beyond its end (a fresh window's last box, a route file's flag past its
// last point) changes neither the reserve nor the fuel.
TEST_F(LegComputationTest, OnlyTheLandingBoxesOfTheRouteCount) {
    struct Case {
        const char* what;
        std::vector<int> ticked;
        int reserveMinutes;
        double fuelLitres;  // Int(0.5 + 11.118 + 10 * reserve hours)
    };
    // Box 1 belongs to the first destination, point 2, so on this route of two points it is the
    // only one that counts. Ticked, it gives 45 minutes and Int(0.5 + 11.118 + 7.5) = 19 litres;
    // otherwise it stays at 30 minutes and Int(16.618) = 16.
    const std::vector<Case> cases = {
        {"none", {}, 30, 16},
        {"the last destination", {1}, 45, 19},
        {"a fresh window's hidden last box", {6}, 30, 16},
        {"beyond the end", {2, 5}, 30, 16},
        {"the last destination and beyond", {1, 3, 6}, 45, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new routing state for each case keeps the boxes of one case out of the next. This is
        // why computeRoute is called directly here: compute() works on the fixture's own routing
        // state.
        planning::RouteState routing;
        routing.route.landingBoxTicked.fill(false);
        for (const int box : c.ticked) {
            planning::setLandingBox(routing.route, box, true);
        }
        routing.route.pointText[1] = south;
        routing.route.pointText[2] = north;
        const planning::Route before = routing.route;
        ASSERT_TRUE(planning::computeRoute(routing, state.flight, state.search, dialogs, planDate));
        EXPECT_EQ(routing.results.reserveMinutes, c.reserveMinutes);
        EXPECT_DOUBLE_EQ(routing.results.totalFuelLitres, c.fuelLitres);
        // The flags stay as they came, so a route file keeps them when saved.
        EXPECT_EQ(routing.route.landingFlags, before.landingFlags);
    }
}

// A decimal comma is read as the point is: the magnetic heading and the
// fuel follow the value as the plan prints it.
TEST_F(LegComputationTest, TheDecimalCommaComputesAsTyped) {
    struct Case {
        const char* variation;
        const char* consumption;
        int magneticHeading;  // Int(0 - variation + 0.5) into the circle
        double legFuel;       // 1.1118 h times the consumption
    };
    // For -3,5 the heading is Int(0 + 3.5 + 0.5) = 4 and the fuel 1.1118 * 9.5 = 10.56, rounded to
    // 10.6. The row with -3 and 9 shows what a reading that stopped at the comma would give. Words
    // after the number are ignored, and Int(-3.5 + 0.5) = -3 wraps to 357.
    const std::vector<Case> cases = {
        {"-3,5", "9,5", 4, 10.6},
        {"-3.5", "9.5", 4, 10.6},
        {"-3", "9", 3, 10},
        {"3,5 Ost", "10", 357, 11.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variation);
        state.flight.variationText = QString::fromLatin1(c.variation);
        state.flight.aircraft.consumptionText = QString::fromLatin1(c.consumption);
        setRoute({south, north});
        ASSERT_TRUE(compute());
        EXPECT_EQ(state.routing.results.legMagneticHeading[1], c.magneticHeading);
        EXPECT_DOUBLE_EQ(state.routing.results.legFuelLitres[1], c.legFuel);
    }
}

TEST_F(LegComputationTest, TotalsAddTheUnroundedLegTimes) {
    // Two legs of 6.7 minutes each: 13 minutes in all, not 6 + 6.
    setRoute({south, north, south});
    ASSERT_TRUE(compute());
    EXPECT_EQ(state.routing.results.legCount, 2);
    EXPECT_EQ(state.routing.results.legMinutes[1], 6);
    EXPECT_EQ(state.routing.results.legMinutes[2], 6);
    EXPECT_EQ(state.routing.results.legTrueCourse[2], 180);
    EXPECT_EQ(state.routing.results.totalHours, 2);
    EXPECT_EQ(state.routing.results.totalMinutes, 13);
    EXPECT_NEAR(state.routing.results.totalDistanceKm, 222.355, 0.001);
    EXPECT_DOUBLE_EQ(state.routing.results.totalFuelLitres, 27);  // Int(0.5 + 22.235 + 5)
    // Two legs of five lines, four lines of assessment and three of twilight times.
    EXPECT_EQ(canvas.textLines().size(), 17);
    EXPECT_DOUBLE_EQ(state.search.searchCentreLatitude, 49);  // start of the last leg
}

TEST_F(LegComputationTest, LegsBeyondTheNewCountKeepTheirEarlierFigures) {
    setRoute({south, north, west});
    ASSERT_TRUE(compute());
    // A copy, since the next computation writes into the same results object.
    const planning::RouteResults earlier = state.routing.results;
    EXPECT_EQ(earlier.legTrueCourse[2], 270);

    // A text without coordinates ends the route, so only the leg between points 1 and 2 is left.
    // The entries of leg 2 are not cleared, and code that reads the results has to stop at
    // legCount.
    state.routing.route.pointText[3] = QStringLiteral("Ziel2");
    state.flight.windSpeedText = QStringLiteral(" 20");
    ASSERT_TRUE(compute());
    EXPECT_EQ(state.routing.results.legCount, 1);
    EXPECT_EQ(state.routing.results.legTo[2], west);
    EXPECT_EQ(state.routing.results.legTrueCourse[2], earlier.legTrueCourse[2]);
    EXPECT_EQ(state.routing.results.legGroundSpeedKmh[2], earlier.legGroundSpeedKmh[2]);
    EXPECT_DOUBLE_EQ(state.routing.results.legFuelLitres[2], earlier.legFuelLitres[2]);
    // The new wind of 20 kts from the north is a headwind on leg 1 and lowers its ground speed
    // from 100 to about 63 km/h. The difference shows that leg 1 was computed anew while leg 2
    // kept its figures.
    EXPECT_NE(state.routing.results.legGroundSpeedKmh[1], earlier.legGroundSpeedKmh[1]);
}

TEST_F(LegComputationTest, WindAsFastAsTheAircraftIsRefusedBeforeTheRouteIsChecked) {
    // 54 kts against 54 kts: equal after conversion, and refused all the same.
    state.flight.aircraft.airspeedText = QStringLiteral(" 54");
    state.flight.aircraft.speedUnit = QStringLiteral("kts");
    state.flight.windSpeedText = QStringLiteral(" 54");
    state.routing.results.legCount = 3;  // from an earlier run
    EXPECT_FALSE(compute());             // the route is empty, but the wind is checked first
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Die Windgeschwindigkeit ist größer als Ihre True Airspeed. Es ist "
                             "nicht ratsam bei diesem Wind zu fliegen. Bleiben Sie lieber am "
                             "Boden."));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Achtung !!"));
    EXPECT_EQ(dialogs.messages()[0].style, 16);
    EXPECT_TRUE(canvas.operations().empty());
    EXPECT_EQ(state.routing.results.legCount, 3);
    // Still the initial value: the airspeed is not stored in the results when the wind is refused.
    EXPECT_DOUBLE_EQ(state.routing.results.trueAirspeedKmh, 0);

    // One knot less is accepted. Flying north against this wind leaves a ground speed of only
    // 1.852 km/h, but the triangle can be solved.
    state.flight.windSpeedText = QStringLiteral(" 53");
    setRoute({south, north});
    EXPECT_TRUE(compute());
}

TEST_F(LegComputationTest, ARouteRefusalDrawsAndChangesNothing) {
    // An arbitrary count that shows whether the refusal touched the results.
    state.routing.results.legCount = 2;
    EXPECT_FALSE(compute());  // no destination at all
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("fehlende Ziele"));
    EXPECT_TRUE(canvas.operations().empty());
    EXPECT_EQ(state.routing.results.legCount, 2);
}

TEST_F(LegComputationTest, GroundSpeedIsPrintedInTheChosenUnit) {
    setRoute({south, north});
    state.flight.aircraft.airspeedText = QStringLiteral(" 54");
    state.flight.aircraft.speedUnit = QStringLiteral("kts");
    ASSERT_TRUE(compute());
    // The results stay in km/h whatever unit is chosen; the summary converts the ground speed back
    // to knots for printing.
    EXPECT_DOUBLE_EQ(state.routing.results.trueAirspeedKmh, 54 * 1.852);
    EXPECT_EQ(state.routing.results.legGroundSpeedKmh[1], 100);  // 100.008 km/h
    EXPECT_TRUE(canvas.textLines()[2].startsWith(QStringLiteral(" Groundspeed: 54  kts, ")));
}

TEST_F(LegComputationTest, AutoTakesEachLegsVariationFromTheModelAtItsMidpoint) {
    // West to east across the country. The declinations at the legs'
    // midpoints come from another implementation of the same model: on
    // 21 June 2027 3.43, 4.01, 4.62 and 5.19 degrees east, on 1 March 2025
    // 3.09, 3.69, 4.31 and 4.89.
    setRoute({place(QStringLiteral("Aachen-Merzbrück"), "5049N 0611E"),
              place(QStringLiteral("Meinerzhagen"), "5106N 0736E"),
              place(QStringLiteral("Eisenach-Kindel"), "5059N 1029E"),
              place(QStringLiteral("Leipzig/Halle"), "5125N 1214E"),
              place(QStringLiteral("Görlitz"), "5110N 1457E")});
    state.flight.variationText = QStringLiteral("auto");
    // The model's value is rounded to whole degrees for each leg: 4.62 gives 5, but 4.31 gives 4.
    // The third leg therefore differs between the two dates, which shows that the planned date is
    // really used.
    const struct {
        QDate date;
        int variation[4];
    } cases[] = {{QDate(2027, 6, 21), {3, 4, 5, 5}}, {QDate(2025, 3, 1), {3, 4, 4, 5}}};
    for (const auto& c : cases) {
        planDate = c.date;
        ASSERT_TRUE(compute());
        const planning::RouteResults& r = state.routing.results;
        EXPECT_TRUE(r.automaticVariation);
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE(testing::Message() << c.date.toString().toStdString() << " leg " << k);
            EXPECT_EQ(r.legVariation[k], c.variation[k - 1]);
            // Without wind the true heading is the course, so the magnetic
            // heading is the course less the whole degrees.
            EXPECT_EQ(r.legMagneticHeading[k], r.legTrueCourse[k] - c.variation[k - 1]);
            EXPECT_EQ(canvas.textLines()[5 * k - 2],
                      QStringLiteral(" Variation: %1 Grad, Deviation:  0 Grad, also ist Compass "
                                     "Heading:  %2  Grad")
                          .arg(c.variation[k - 1])
                          .arg(r.legCompassHeading[k]));
        }
    }
}

TEST_F(LegComputationTest, AutoOutsideTheModelsYearsAsksForATypedVariation) {
    setRoute({south, north});
    state.flight.variationText = QStringLiteral("AUTO");
    // The first day after the model's last one. The upper-case spelling above is recognised just
    // like "auto" in lower case.
    planDate = QDate(2030, 1, 1);
    state.routing.results.legCount = 4;  // from an earlier run
    EXPECT_FALSE(compute());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Für den 01.01.2030 kann die Variation nicht automatisch bestimmt "
                             "werden: das Modell des Erdmagnetfelds gilt nur vom 01.01.2025 bis "
                             "zum 31.12.2029. Bitte geben Sie die Variation als Zahl ein."));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Variation"));
    EXPECT_EQ(dialogs.messages()[0].style, 16);
    EXPECT_TRUE(canvas.operations().empty());
    EXPECT_EQ(state.routing.results.legCount, 4);

    // A typed variation needs no model.
    state.flight.variationText = QStringLiteral("3");
    // The same date now works, and heading 0 less a variation of 3 wraps to 357.
    EXPECT_TRUE(compute());
    EXPECT_EQ(state.routing.results.legMagneticHeading[1], 357);
}

TEST(TrueCourse, CompassPointsAndQuadrants) {
    const struct {
        double north, east;
        int course;
    } cases[] = {
        {10, 0, 0},   {0, 10, 90},    {-10, 0, 180},   {0, -10, 270},  {0, 0, 0},
        {10, 10, 45}, {-10, 10, 135}, {-10, -10, 225}, {10, -10, 315}, {100, -0.1, 360},
    };
    // The course is rounded after it has been brought into the circle. A point 100 km north and
    // 0.1 km west lies at 359.94 degrees, which gives 360 and is not folded back to 0. Two equal
    // points have no direction and give 0.
    for (const auto& c : cases) {
        EXPECT_EQ(planning::trueCourseOf(c.north, c.east), c.course) << c.north << " " << c.east;
    }
    // The arguments are latitude and longitude of the first point, then of the second. Going from
    // 9 to 8 degrees east gives a negative east part, and this sign is what turns the course to
    // 270 instead of 90.
    const auto westward = common::distanceKm(48, 9, 48, 8);
    EXPECT_LT(westward.eastKm, 0);
    EXPECT_EQ(planning::trueCourseOf(westward.northKm, westward.eastKm), 270);
}

// Distance, course and fuel of a leg from the coordinates of its two
// points; the figures were worked out by hand, not taken from a run. At
// 100 km/h and 10 l/h a leg takes a litre for every 10 km, rounded to a
// tenth; the total adds the 5 l of the reserve and is rounded to a litre.
TEST(LegDistanceCourseAndFuel, LongDiagonalStraightAndShortLegs) {
    const struct {
        const char* from;
        const char* to;
        double distance;
        int course;    // rounded: 158.28 gives 158, 32.73 gives 33
        double fuel;   // rounded: 74.399 gives 74.4, 0.185 gives 0.2
        double total;  // rounded: 82.82 gives 83
    } cases[] = {
        {"5447N 0926E", "4834N 1326E", 743.990, 158, 74.4, 79},
        {"4834N 1326E", "5447N 0926E", 743.990, 338, 74.4, 79},
        {"5046N 0605E", "5109N 1459E", 624.711, 86, 62.5, 67},
        {"5109N 1459E", "5046N 0605E", 624.711, 266, 62.5, 67},
        {"4730N 1000E", "5430N 1000E", 778.242, 0, 77.8, 83},
        {"5430N 1000E", "4730N 1000E", 778.242, 180, 77.8, 83},
        {"5000N 0600E", "5000N 1500E", 643.172, 90, 64.3, 69},
        {"5000N 1500E", "5000N 0600E", 643.172, 270, 64.3, 69},
        {"5000N 0800E", "5001N 0801E", 2.203, 33, 0.2, 5},
        {"5001N 0801E", "5000N 0800E", 2.203, 213, 0.2, 5},
        {"5000N 0800E", "5001N 0800E", 1.853, 0, 0.2, 5},
    };
    planning::RouteInputs inputs;
    inputs.airspeed = 100;
    inputs.consumptionPerHour = 10;
    inputs.windSpeedText = QStringLiteral("0");
    for (const auto& c : cases) {
        inputs.pointText[1] = place(QStringLiteral("A"), c.from);
        inputs.pointText[2] = place(QStringLiteral("B"), c.to);
        // planRoute takes figures that have already been read, so this test needs no dialogs, date
        // or shared state. Only the points are still given as text.
        const planning::RoutePlan plan = planning::planRoute(inputs, 1);
        const planning::LegPlan& leg = plan.legs[1];
        EXPECT_NEAR(leg.distanceKm, c.distance, 0.001) << c.from << " - " << c.to;
        EXPECT_EQ(leg.trueCourse, c.course) << c.from << " - " << c.to;
        EXPECT_DOUBLE_EQ(leg.fuelLitres, c.fuel) << c.from << " - " << c.to;
        // The total starts from the unrounded fuel: Int(0.5 + 74.399 + 5) = Int(79.899) = 79.
        EXPECT_DOUBLE_EQ(plan.totalFuelLitres, c.total) << c.from << " - " << c.to;
    }
}

TEST(WindTriangle, CrossWindWorkedExample) {
    // TC 90, wind from 0 at 20 kts, TAS 100 km/h.
    const auto solution = planning::solveWindTriangle(90, 180, 20 * 1.852, 100);
    EXPECT_NEAR(solution.groundSpeedKmh, 92.89, 0.005);
    EXPECT_NEAR(solution.trueHeading, 68.26, 0.005);
}

// Checks the solution backwards: the motion through the air along the found heading plus the drift
// of the wind must point along the wanted course and have the length of the ground speed. No table
// of expected values is needed, so a whole grid of courses and winds can be covered.
TEST(WindTriangle, HeadingAndGroundSpeedMakeGoodTheCourseFromEverySide) {
    auto radians = [](double degrees) { return degrees * common::PI_APPROX / 180; };
    for (int course = 0; course <= 360; course += 15) {
        for (double to = 0; to < 360; to += 10) {
            // Each wind is slower than the airspeed of 100, so it can be offset from every side.
            for (double wind : {5.0, 37.04, 90.0}) {
                const auto s = planning::solveWindTriangle(course, to, wind, 100);
                ASSERT_GE(s.trueHeading, 0);
                ASSERT_LE(s.trueHeading, 360);
                const double east =
                    100 * std::sin(radians(s.trueHeading)) + wind * std::sin(radians(to));
                const double north =
                    100 * std::cos(radians(s.trueHeading)) + wind * std::cos(radians(to));
                // atan2 takes east before north because courses count clockwise from north. Adding
                // 720 makes negative angles positive before fmod, which would otherwise keep their
                // sign.
                const double track =
                    std::fmod(std::atan2(east, north) * 180 / common::PI_APPROX + 720, 360);
                // remainder brings the difference into the range from -180 to 180. A track of
                // 359.999 against a course of 0, or of 0 against 360, then counts as a tiny miss
                // and not as a full turn.
                const double miss = std::fabs(std::remainder(track - course, 360));
                ASSERT_LT(miss, 0.01) << course << " " << to << " " << wind;
                ASSERT_NEAR(std::hypot(east, north), s.groundSpeedKmh, 0.01)
                    << course << " " << to << " " << wind;
            }
        }
    }
}

TEST(Headings, MagneticHeadingWrapsIntoTheCircle) {
    EXPECT_EQ(planning::magneticHeadingOf(0.3, 2), 358);
    EXPECT_EQ(planning::magneticHeadingOf(359.7, -2), 2);
    EXPECT_EQ(planning::magneticHeadingOf(68.26, 2.5), 66);
}

TEST(Headings, DeviationTakesTheNearestEntryAndTheLaterOneOnATie) {
    common::OneBased<double, 12> table;
    for (int i = 1; i <= 12; ++i) {
        table[i] = i;  // entry number as value
    }
    // Entry i holds the deviation at i * 30 degrees, and entry 12 serves both 0 and 360. A heading
    // of 45 lies midway between entries 1 and 2 and takes 2; 345 takes 12 rather than 11. At 15
    // degrees the tie is between 360 and 30, where the later one is entry 1.
    const struct {
        int heading;
        double entry;
    } cases[] = {{45, 2},   {15, 1},   {14, 12}, {0, 12},  {360, 12},
                 {345, 12}, {344, 11}, {180, 6}, {195, 7}, {75, 3}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(planning::deviationFor(c.heading, table), c.entry) << c.heading;
    }
}

TEST_F(LegComputationTest, VariationAndDeviationGiveTheCompassHeading) {
    setRoute({south, north});
    state.flight.variationText = QStringLiteral("2");
    state.flight.aircraft.deviationTable[12] = 3;
    // The neighbouring entry gets a different value, so picking it by mistake would show: 358 + 4
    // wraps to 2 instead of 355.
    state.flight.aircraft.deviationTable[11] = -4;
    ASSERT_TRUE(compute());
    // TH 0 - variation 2 = MH 358, nearest entry 12 (360 degrees): CH 355.
    EXPECT_EQ(state.routing.results.legMagneticHeading[1], 358);
    EXPECT_EQ(state.routing.results.legDeviation[1], 3);
    EXPECT_EQ(state.routing.results.legCompassHeading[1], 355);
    EXPECT_EQ(canvas.textLines()[3],
              QStringLiteral(" Deviation:  3 Grad, also ist Compass Heading:  355  Grad"));
}

TEST(Headings, CompassHeadingWrapsIntoTheCircle) {
    // A northbound leg without wind: TH 0, so MH and CH follow from the
    // variation and the entry at 360 degrees alone.
    planning::RouteInputs inputs;
    inputs.pointText[1] = place(QStringLiteral("Süd"), "4800N 0900E");
    inputs.pointText[2] = place(QStringLiteral("Nord"), "4900N 0900E");
    inputs.airspeed = 100;
    inputs.consumptionPerHour = 10;
    inputs.windFromDegrees = 0;
    inputs.windSpeedText = QStringLiteral("0");
    // The deviation is subtracted from the magnetic heading and the result is wrapped at both
    // ends: 358 + 4 = 362 gives 2, and 2 - 3 = -1 gives 359. An exact zero, as in 2 - 2, stays 0
    // and does not become 360.
    const struct {
        double variation;
        double deviation;
        int magnetic;
        double compass;
    } cases[] = {
        {2, 3, 358, 355}, {2, -4, 358, 2}, {-2, 3, 2, 359}, {0, 0, 0, 0}, {-2, 2, 2, 0},
    };
    for (const auto& c : cases) {
        inputs.variationDegrees = c.variation;
        // Only entry 12 needs a value, because magnetic headings of 358, 0 and 2 are all nearest
        // to north.
        inputs.deviationTable[12] = c.deviation;
        const planning::RoutePlan plan = planning::planRoute(inputs, 1);
        EXPECT_EQ(plan.legs[1].magneticHeading, c.magnetic) << c.variation << " " << c.deviation;
        EXPECT_DOUBLE_EQ(plan.legs[1].compassHeading, c.compass)
            << c.variation << " " << c.deviation;
    }
}

}  // namespace
