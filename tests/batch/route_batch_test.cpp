#include "batch/route_batch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>

#include "airfields/aircraft_file.h"
#include "airfields/airfield_file.h"
#include "airfields/place_file.h"
#include "routefiles/gpx_file.h"
#include "routefiles/route_file.h"
#include "routefiles/route_fixtures.h"
#include "support/kept_print_job.h"
#include "support/temp_directory.h"

namespace {

using fixtures::ANSPACH;
using fixtures::EGELSBACH;
using fixtures::HOME;

QStringList args(std::initializer_list<const char*> list) {
    QStringList result{QStringLiteral("zirkavo")};
    for (const char* arg : list) {
        result << QString::fromUtf8(arg);
    }
    return result;
}

TEST(BatchArguments, OptionsGiveTheirRequest) {
    const struct {
        std::initializer_list<const char*> arguments;
        batch::Command command;
        const char* route;
        const char* out;
        const char* windDirection;
        const char* windSpeed;
    } cases[] = {
        {{"--plan", "routen/tour.rou"}, batch::Command::Plan, "routen/tour.rou", "", "0", "0"},
        {{"--plan", "tour.gpx", "--wind", "270/15", "--out", "a.pdf"},
         batch::Command::Plan,
         "tour.gpx",
         "a.pdf",
         " 270",
         " 15"},
        {{"--wind=7,5/2.5", "-plan", "tour.rou"},
         batch::Command::Plan,
         "tour.rou",
         "",
         " 7.5",
         " 2.5"},
        {{"--gpx", "tour.rou", "--out", "x.gpx"},
         batch::Command::Gpx,
         "tour.rou",
         "x.gpx",
         "0",
         "0"},
        {{"--plan", "T.GPX", "--out", "A.PDF"}, batch::Command::Plan, "T.GPX", "A.PDF", "0", "0"},
        {{"--export-gpx", "alle.gpx"}, batch::Command::ExportGpx, "", "alle.gpx", "0", "0"},
        {{"--help"}, batch::Command::Help, "", "", "0", "0"},
        {{"--plan", "tour.rou", "-h"}, batch::Command::Help, "", "", "0", "0"},
    };
    for (const auto& c : cases) {
        const batch::ParsedArguments parsed = batch::parseArguments(args(c.arguments));
        ASSERT_TRUE(parsed.request) << parsed.error.toStdString();
        EXPECT_EQ(parsed.request->command, c.command);
        EXPECT_EQ(parsed.request->routePath, QString::fromUtf8(c.route));
        EXPECT_EQ(parsed.request->outPath, QString::fromUtf8(c.out));
        EXPECT_EQ(parsed.request->wind.directionText, QString::fromUtf8(c.windDirection));
        EXPECT_EQ(parsed.request->wind.speedText, QString::fromUtf8(c.windSpeed));
    }
}

TEST(BatchArguments, WrongOptionsAreNamedInGerman) {
    const struct {
        std::initializer_list<const char*> arguments;
        const char* error;
    } cases[] = {
        {{"--plot", "tour.rou"}, "Unbekannte Option \"--plot\"."},
        {{"-x"}, "Unbekannte Option \"-x\"."},
        {{"--plan"}, "Bei der Option \"--plan\" fehlt der Wert."},
        {{"--plan", "tour.rou", "--out"}, "Bei der Option \"--out\" fehlt der Wert."},
        {{"--plan="}, "Bei der Option \"--plan\" fehlt der Wert."},
        {{"--plan", "a.rou", "--plan", "b.rou"}, "Die Option \"--plan\" ist mehrfach angegeben."},
        {{"--plan", "a.rou", "--gpx", "a.rou"},
         "Die Optionen \"--plan\" und \"--gpx\" schließen sich aus."},
        {{"--out", "a.pdf"}, "Bitte \"--plan\", \"--gpx\" oder \"--export-gpx\" angeben."},
        {{"tour.rou", "--wind", "270/15"},
         "Bitte \"--plan\", \"--gpx\" oder \"--export-gpx\" angeben."},
        {{"--plan", "a.rou", "b.rou"}, "Unerwartete Angabe \"b.rou\"."},
        {{"--data-dir"}, "Bei der Option \"--data-dir\" fehlt der Wert."},
        {{"--plan", "tour.txt"},
         "\"--plan\" liest nur Routendateien (\".rou\"), GPX-Dateien (\".gpx\") und die erste "
         "Aufgabe einer CUP-Datei (\".cup\"), nicht \"tour.txt\"."},
        {{"--plan", "tour.rou", "--out", "tour.gpx"},
         "\"--plan\" schreibt eine PDF-Datei; der Name bei \"--out\" muss auf \".pdf\" enden, "
         "nicht \"tour.gpx\"."},
        {{"--gpx", "tour"}, "\"--gpx\" liest nur Routendateien (\".rou\"), nicht \"tour\"."},
        {{"--gpx", "tour.rou", "--out", "tour.pdf"},
         "\"--gpx\" schreibt eine GPX-Datei; der Name bei \"--out\" muss auf \".gpx\" enden"},
        {{"--export-gpx", "alle.pdf"},
         "\"--export-gpx\" schreibt eine GPX-Datei; ihr Name muss auf \".gpx\" enden, nicht "
         "\"alle.pdf\"."},
        {{"--export-gpx", "alle.gpx", "--plan", "tour.rou"},
         "Die Optionen \"--plan\" und \"--export-gpx\" schließen sich aus."},
        {{"--export-gpx", "alle.gpx", "--out", "b.gpx"},
         "Die Option \"--export-gpx\" steht allein, ohne \"--out\"."},
        {{"--import-cup", "a.cup", "--export-cup", "b.cup"},
         "Die Optionen \"--import-cup\" und \"--export-cup\" schließen sich aus."},
        {{"--import-cup"}, "Bei der Option \"--import-cup\" fehlt der Wert."},
        {{"--plan", "a.rou", "--places"},
         "Die Option \"--places\" gilt nur zusammen mit \"--import-cup\" oder "
         "\"--export-cup\"."},
        {{"--export-cup", "a.cup", "--out", "b.cup"},
         "Die Option \"--out\" gilt nur zusammen mit \"--plan\" oder \"--gpx\"."},
        {{"--merge-default-data", "--wind", "270/15"},
         "Die Option \"--wind\" gilt nur zusammen mit \"--plan\"."},
        {{"--import-cup", "a.cup", "b.cup"}, "Unerwartete Angabe \"b.cup\"."},
        {{"--gpx", "a.rou", "--wind", "270/15"},
         "Die Option \"--wind\" gilt nur zusammen mit \"--plan\"."},
        {{"--plan", "a.rou", "--wind", "270"}, "Der Wind \"270\" ist ungültig."},
        {{"--gpx", "a.rou", "--date", "2027-06-21"},
         "Die Option \"--date\" gilt nur zusammen mit \"--plan\"."},
        {{"--plan", "a.rou", "--date"}, "Bei der Option \"--date\" fehlt der Wert."},
        {{"--plan", "a.rou", "--date", "21.06.2027"}, "Das Datum \"21.06.2027\" ist ungültig."},
        {{"--plan", "a.rou", "--altitude", "3000ft"}, "Die Flughöhe \"3000ft\" ist ungültig."},
        {{"--plan", "a.rou", "--altitude", "20001"}, "Die Flughöhe \"20001\" ist ungültig."},
        {{"--gpx", "a.rou", "--altitude", "3000"},
         "Die Option \"--altitude\" gilt nur zusammen mit \"--plan\"."},
        {{"--altitude", "3000"}, "Bitte \"--plan\""},
        {{"--import-airspace"}, "Bei der Option \"--import-airspace\" fehlt der Wert."},
        {{"--import-airspace", "a.txt", "--import-cup", "b.cup"}, "Die Optionen"},
    };
    for (const auto& c : cases) {
        const batch::ParsedArguments parsed = batch::parseArguments(args(c.arguments));
        EXPECT_FALSE(parsed.request) << c.error;
        EXPECT_TRUE(parsed.error.startsWith(QString::fromUtf8(c.error)))
            << parsed.error.toStdString();
    }
}

TEST(BatchArguments, CupOptionsGiveTheirRequest) {
    const struct {
        std::initializer_list<const char*> arguments;
        batch::Command command;
        const char* cup;
        bool places;
    } cases[] = {
        {{"--import-cup", "verein.cup"}, batch::Command::ImportCup, "verein.cup", false},
        {{"--places", "--import-cup", "a b.cup"}, batch::Command::ImportCup, "a b.cup", true},
        {{"--export-cup=alle.cup", "--places"}, batch::Command::ExportCup, "alle.cup", true},
        {{"--merge-default-data"}, batch::Command::MergeDefaultData, "", false},
    };
    for (const auto& c : cases) {
        const batch::ParsedArguments parsed = batch::parseArguments(args(c.arguments));
        ASSERT_TRUE(parsed.request) << parsed.error.toStdString();
        EXPECT_EQ(parsed.request->command, c.command);
        EXPECT_EQ(parsed.request->cupPath, QString::fromUtf8(c.cup));
        EXPECT_EQ(parsed.request->places, c.places);
        EXPECT_TRUE(parsed.request->routePath.isEmpty());
    }
}

TEST(BatchArguments, AirspaceImportAndThePlannedAltitude) {
    const batch::ParsedArguments imported =
        batch::parseArguments(args({"--import-airspace", "de.txt", "--data-dir", "d"}));
    ASSERT_TRUE(imported.request) << imported.error.toStdString();
    EXPECT_EQ(imported.request->command, batch::Command::ImportAirspace);
    EXPECT_EQ(imported.request->airspacePath, QStringLiteral("de.txt"));
    EXPECT_TRUE(imported.request->routePath.isEmpty());

    const batch::ParsedArguments plan =
        batch::parseArguments(args({"--plan", "tour.rou", "--altitude", "3000"}));
    ASSERT_TRUE(plan.request) << plan.error.toStdString();
    EXPECT_EQ(plan.request->altitudeFeet, 3000);
    EXPECT_FALSE(batch::parseArguments(args({"--plan", "tour.rou"})).request->altitudeFeet);
}

TEST(BatchArguments, WithoutACommandTheWindowsOpenWithTheFilesNamed) {
    const struct {
        std::initializer_list<const char*> arguments;
        batch::Command command;
        const char* dataDirectory;
        QStringList files;
    } cases[] = {
        {{}, batch::Command::Windows, "", {}},
        {{"tour.rou", "b.gpx"},
         batch::Command::Windows,
         "",
         {QStringLiteral("tour.rou"), QStringLiteral("b.gpx")}},
        {{"--data-dir", "~/flug", "tour.rou"},
         batch::Command::Windows,
         "~/flug",
         {QStringLiteral("tour.rou")}},
        {{"--gpx", "tour.rou", "--data-dir=/srv/ul"}, batch::Command::Gpx, "/srv/ul", {}},
    };
    for (const auto& c : cases) {
        const batch::ParsedArguments parsed = batch::parseArguments(args(c.arguments));
        ASSERT_TRUE(parsed.request) << parsed.error.toStdString();
        EXPECT_EQ(parsed.request->command, c.command);
        EXPECT_EQ(parsed.request->dataDirectory, QString::fromUtf8(c.dataDirectory));
        EXPECT_EQ(parsed.request->files, c.files);
    }
}

TEST(BatchArguments, WindTakesDirectionAndKnotsWithinTheWindowsLimits) {
    EXPECT_EQ(batch::parseWind(QStringLiteral("360/100"))->directionText, QStringLiteral(" 360"));
    EXPECT_EQ(batch::parseWind(QStringLiteral(" 90 / 5 "))->speedText, QStringLiteral(" 5"));
    EXPECT_EQ(batch::parseWind(QStringLiteral("0/0"))->directionText, QStringLiteral(" 0"));
    for (const char* bad : {"", "270", "270/", "/15", "-10/5", "10/-5", "361/5", "90/101", "abc",
                            "90/5/3", "1e3/4", "90 5", "0x10/5"}) {
        EXPECT_FALSE(batch::parseWind(QString::fromUtf8(bad))) << bad;
    }
}

TEST(BatchArguments, DateIsADayOfTheSunTimesYears) {
    const batch::ParsedArguments parsed =
        batch::parseArguments(args({"--plan", "tour.rou", "--date", "2027-06-21"}));
    ASSERT_TRUE(parsed.request) << parsed.error.toStdString();
    EXPECT_EQ(parsed.request->date, QDate(2027, 6, 21));
    EXPECT_FALSE(batch::parseArguments(args({"--plan", "tour.rou"})).request->date.isValid());

    EXPECT_EQ(batch::parseDate(QStringLiteral("2028-02-29")), QDate(2028, 2, 29));
    EXPECT_EQ(batch::parseDate(QStringLiteral("1950-01-01")), QDate(1950, 1, 1));
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-6-21", "27-06-21", "2027-06-21x",
                            " 2027-06-21", "1949-12-31", "2051-01-01", ""}) {
        EXPECT_FALSE(batch::parseDate(QString::fromUtf8(bad))) << bad;
    }
}

TEST(BatchArguments, TheDefaultOutputIsTheRouteNameInTheCurrentDirectory) {
    EXPECT_EQ(
        batch::defaultOutputName(QStringLiteral("../routen/Tour.rou"), QStringLiteral(".pdf")),
        QStringLiteral("Tour.pdf"));
    EXPECT_EQ(
        batch::defaultOutputName(QStringLiteral("/tmp/zwei.punkte.gpx"), QStringLiteral(".pdf")),
        QStringLiteral("zwei.pdf"));
    EXPECT_EQ(batch::defaultOutputName(QStringLiteral("tour.rou"), QStringLiteral(".gpx")),
              QStringLiteral("tour.gpx"));
}

// A data directory with two airfields, one own place, the aircraft and a
// route over all three that lands at the place and at the end.
class BatchPlanTest : public support::TempDirectoryTest {
  protected:
    BatchPlanTest() {
        common::FilesToKeep toKeep;
        EXPECT_TRUE(airfields::saveAirfieldFile(path(QStringLiteral("flughafn.dat")),
                                                {ANSPACH, EGELSBACH}, toKeep)
                        .ok);
        EXPECT_TRUE(airfields::savePlaceFile(path(QStringLiteral("orte.dat")), {HOME}, toKeep).ok);
        airfields::AircraftData aircraft;
        aircraft.airspeedText = QStringLiteral("120");
        EXPECT_TRUE(airfields::saveAircraftFile(dir(), aircraft, toKeep).ok);
        EXPECT_TRUE(airfields::saveVariationFile(dir(), QStringLiteral("2"), toKeep).ok);
        routefiles::RouteFile route;
        route.description = QStringLiteral("Zum Heimatort, dann nach Anspach");
        route.routePointText[1] = EGELSBACH;
        route.routePointText[2] = HOME;
        route.routePointText[3] = ANSPACH;
        for (int point = 4; point <= 7; ++point) {
            route.routePointText[point] = planning::placeholderText(point);
        }
        route.landingFlags[1] = 1;
        route.landingFlags[2] = 1;
        EXPECT_TRUE(routefiles::writeRouteFile(path(QStringLiteral("tour.rou")), route).ok);
    }

    batch::Request plan(const QString& route, const char* wind = "0/0") const {
        batch::Request request;
        request.command = batch::Command::Plan;
        request.routePath = path(route);
        request.wind = *batch::parseWind(QString::fromUtf8(wind));
        return request;
    }

    batch::CollectedMessages messages;
};

TEST_F(BatchPlanTest, RouteFileAndItsGpxGiveTheSamePlan) {
    ASSERT_TRUE(
        batch::convertToGpx(path(QStringLiteral("tour.rou")), path(QStringLiteral("t.gpx"))).ok);
    const std::optional<batch::Plan> fromRoute =
        batch::preparePlan(plan(QStringLiteral("tour.rou"), "270/15"), dir(), messages);
    const std::optional<batch::Plan> fromGpx =
        batch::preparePlan(plan(QStringLiteral("t.gpx"), "270/15"), dir(), messages);
    ASSERT_TRUE(fromRoute && fromGpx) << messages.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages.lines().isEmpty());

    const planning::RouteResults& results = fromRoute->routing.results;
    EXPECT_EQ(results.legCount, 2);
    EXPECT_EQ(results.windSpeedKts, 15);
    EXPECT_EQ(fromRoute->flight.variationText, QStringLiteral("2"));
    EXPECT_EQ(fromRoute->routing.route.pointText, fromGpx->routing.route.pointText);
    EXPECT_EQ(fromRoute->routing.route.landingBoxTicked, fromGpx->routing.route.landingBoxTicked);
    EXPECT_EQ(results.legCompassHeading, fromGpx->routing.results.legCompassHeading);
    EXPECT_EQ(results.totalFuelLitres, fromGpx->routing.results.totalFuelLitres);
    // The landing flags became ticked boxes: 30 minutes of reserve and 15
    // for each of the two landings.
    EXPECT_EQ(results.reserveMinutes, 60);
    EXPECT_EQ(fromGpx->routing.results.reserveMinutes, 60);
}

TEST_F(BatchPlanTest, PrintsInTheStoredFontAsTheOverviewJustOpened) {
    ASSERT_TRUE(printout::saveFontChoice(printout::fontChoicePath(dir()), {1, 2}).ok);
    const std::optional<batch::Plan> computed =
        batch::preparePlan(plan(QStringLiteral("tour.rou")), dir(), messages);
    ASSERT_TRUE(computed);
    EXPECT_EQ(computed->options.printSize, printout::PRINT_SIZE_EXTRA);
    EXPECT_EQ(computed->options.printLanguage, printout::PRINT_LANGUAGE_ENGLISH);
    support::KeptPrintJob job;
    batch::printPlan(job, *computed, {QStringLiteral("Arial"), QStringLiteral("Courier New")},
                     dir());
    const std::vector<support::CanvasOperation> texts = job.pageAt(0).texts();
    ASSERT_FALSE(texts.empty());
    for (const support::CanvasOperation& text : texts) {
        EXPECT_EQ(text.fontFamily, QStringLiteral("Courier New"));
        EXPECT_EQ(text.fontPoints, 10);
    }
    EXPECT_FALSE(job.finished());
}

TEST_F(BatchPlanTest, ThePlansDateGivesTheVariationTheDaylightAndTheRunwayWind) {
    // The route of the others, with Anspach's runway 06/24 known (a route
    // file keeps the whole record).
    routefiles::RouteFile route = routefiles::readRouteFile(path(QStringLiteral("tour.rou"))).value;
    route.routePointText[3] =
        airfields::replaceField(ANSPACH, airfields::RUNWAY_DIRECTION_FIELD, QStringLiteral("06"));
    ASSERT_TRUE(routefiles::writeRouteFile(path(QStringLiteral("pisten.rou")), route).ok);
    common::FilesToKeep toKeep;
    ASSERT_TRUE(airfields::saveVariationFile(dir(), QStringLiteral("auto"), toKeep).ok);
    batch::Request request = plan(QStringLiteral("pisten.rou"), "270/15");
    request.date = QDate(2027, 6, 21);
    const std::optional<batch::Plan> computed = batch::preparePlan(request, dir(), messages);
    ASSERT_TRUE(computed) << messages.lines().join(QLatin1Char('\n')).toStdString();
    const planning::RouteResults& results = computed->routing.results;
    EXPECT_TRUE(results.automaticVariation);
    // At the legs' midpoints the model gives 3.82 and 3.81 degrees east.
    EXPECT_EQ(results.legVariation[1], 4);
    EXPECT_EQ(results.legVariation[2], 4);
    ASSERT_TRUE(results.daylight);
    EXPECT_EQ(results.daylight->date, QDate(2027, 6, 21));
    // The landing at the own place on the way is time on the ground.
    EXPECT_EQ(results.daylight->groundMinutes, 15);

    support::KeptPrintJob job;
    batch::printPlan(job, *computed, {QStringLiteral("Arial")}, dir());
    const support::RecordingCanvas& page = job.pageAt(0);
    const QStringList lines = page.textLines();
    const auto has = [&lines](const QString& start) {
        return std::any_of(lines.begin(), lines.end(),
                           [&start](const QString& line) { return line.startsWith(start); });
    };
    EXPECT_TRUE(has(QStringLiteral("Start frühestens ")));
    EXPECT_TRUE(has(QStringLiteral("Start spätestens ")));
    EXPECT_TRUE(has(QStringLiteral("ZUSATZINFORMATIONEN über die Flugplätze (Stand 21.06.2027")));
    // 24 lies at 244 true with the model's 4 degrees at Anspach (3.85); the
    // wind from 270 at 15 kts comes 26 degrees from the right.
    EXPECT_TRUE(has(QStringLiteral("Piste 24: Gegenwind 13 kt, Seitenwind 7 kt von rechts")));
}

TEST_F(BatchPlanTest, AutoOutsideTheModelsYearsGivesNoPlan) {
    common::FilesToKeep toKeep;
    ASSERT_TRUE(airfields::saveVariationFile(dir(), QStringLiteral("auto"), toKeep).ok);
    batch::Request request = plan(QStringLiteral("tour.rou"));
    request.date = QDate(2031, 5, 1);
    EXPECT_FALSE(batch::preparePlan(request, dir(), messages));
    ASSERT_EQ(messages.lines().size(), 1);
    EXPECT_TRUE(messages.lines()[0].startsWith(
        QStringLiteral("Für den 01.05.2031 kann die Variation nicht automatisch bestimmt werden")));
}

TEST_F(BatchPlanTest, RefusalsAreCollectedAndNothingIsComputed) {
    const struct {
        const char* route;
        const char* wind;
        const char* message;
    } cases[] = {
        {"fehlt.rou", "0/0", "Die Datei \"fehlt.rou\" wurde nicht gefunden."},
        {"fehlt.gpx", "0/0", "Die Datei \"fehlt.gpx\" wurde nicht gefunden."},
        {"tour.rou", "90/65", "Die Windgeschwindigkeit ist größer als Ihre True Airspeed."},
    };
    for (const auto& c : cases) {
        batch::CollectedMessages collected;
        EXPECT_FALSE(batch::preparePlan(plan(QString::fromUtf8(c.route), c.wind), dir(), collected))
            << c.route;
        ASSERT_EQ(collected.lines().size(), 1) << c.route;
        EXPECT_TRUE(collected.lines()[0].startsWith(QString::fromUtf8(c.message)))
            << collected.lines()[0].toStdString();
    }
}

TEST_F(BatchPlanTest, WithoutAirfieldDatabaseTheQuestionIsAnsweredNo) {
    QFile::remove(path(QStringLiteral("flughafn.dat")));
    EXPECT_FALSE(batch::preparePlan(plan(QStringLiteral("tour.rou")), dir(), messages));
    ASSERT_EQ(messages.lines().size(), 1);
    EXPECT_TRUE(messages.lines()[0].contains(QStringLiteral("flughafn.dat")));
    EXPECT_TRUE(
        messages.lines()[0].endsWith(QStringLiteral("(ohne Fenster beantwortet mit \"Nein\")")));
}

TEST_F(BatchPlanTest, AMissingDataFileIsReportedAndItsDefaultsUsed) {
    QFile::remove(path(QStringLiteral("orte.dat")));
    const std::optional<batch::Plan> computed =
        batch::preparePlan(plan(QStringLiteral("tour.rou")), dir(), messages);
    ASSERT_TRUE(computed);
    ASSERT_EQ(messages.lines().size(), 1);
    EXPECT_TRUE(messages.lines()[0].contains(QStringLiteral("orte.dat")));
}

TEST_F(BatchPlanTest, GpxConversionRefusesWithoutWriting) {
    writeBytes(QStringLiteral("kurz.rou"), "nur eine Zeile\r\n");
    const struct {
        const char* route;
        const char* message;
    } cases[] = {
        {"fehlt.rou", "Die Datei \"fehlt.rou\" wurde nicht gefunden."},
        {"kurz.rou", "Die Datei \"kurz.rou\""},
        {"tour.GPX", "Die Datei \"tour.GPX\" ist schon eine GPX-Datei"},
    };
    for (const auto& c : cases) {
        const common::FileSave saved =
            batch::convertToGpx(path(QString::fromUtf8(c.route)), path(QStringLiteral("aus.gpx")));
        EXPECT_FALSE(saved.ok) << c.route;
        EXPECT_TRUE(saved.message.startsWith(QString::fromUtf8(c.message)))
            << saved.message.toStdString();
        EXPECT_FALSE(exists(QStringLiteral("aus.gpx")));
    }
}

TEST_F(BatchPlanTest, OutputsThatWritingWouldDestroyAreRefused) {
    const QString route = path(QStringLiteral("tour.rou"));
    EXPECT_FALSE(batch::outputProblem(route, dir() + QStringLiteral("/./tour.rou")).isEmpty());
    EXPECT_TRUE(batch::outputProblem(route, path(QStringLiteral("tour.pdf"))).isEmpty());
    EXPECT_TRUE(
        batch::outputProblem(path(QStringLiteral("fehlt.rou")), path(QStringLiteral("fehlt.rou")))
            .isEmpty());
    ASSERT_TRUE(QDir(dir()).mkdir(QStringLiteral("ordner.pdf")));
    EXPECT_EQ(batch::outputProblem(route, path(QStringLiteral("ordner.pdf"))),
              QStringLiteral("Die Ausgabe \"%1\" ist keine gewöhnliche Datei (ein Ordner, eine "
                             "benannte Pipe oder ein Gerät) und bleibt, wie sie ist.")
                  .arg(path(QStringLiteral("ordner.pdf"))));
    EXPECT_FALSE(batch::outputProblem(QString(), QStringLiteral("/dev/null")).isEmpty());
}

TEST_F(BatchPlanTest, TheDirectoryOfAllAirfieldsAndPlacesIsWrittenAsWaypoints) {
    const QString out = path(QStringLiteral("alle.gpx"));
    ASSERT_TRUE(batch::exportDirectory(dir(), out, messages).ok);
    EXPECT_EQ(messages.lines(),
              QStringList{QStringLiteral("In die Datei \"alle.gpx\" wurden 2 Flugplätze und 1 "
                                         "eigener Ort geschrieben.")});
    const common::FileLoad<routefiles::GpxFile> read = routefiles::readGpxFile(out);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    ASSERT_EQ(read.value.waypoints.size(), 3u);
    const routefiles::GpxPoint& anspach = read.value.waypoints[0];
    EXPECT_EQ(anspach.name, QStringLiteral("Anspach"));
    EXPECT_EQ(anspach.comment, QStringLiteral("EDFE"));
    EXPECT_EQ(anspach.symbol, QStringLiteral("Airport"));
    EXPECT_EQ(anspach.type, QStringLiteral("Flugplatz"));
    EXPECT_EQ(read.value.waypoints[2].type, QStringLiteral("Ort"));

    // Without the database nothing is written, not even the places.
    QFile::remove(path(QStringLiteral("flughafn.dat")));
    QFile::remove(out);
    batch::CollectedMessages refused;
    const common::FileSave saved = batch::exportDirectory(dir(), out, refused);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.message.startsWith(QStringLiteral("Die Datei \"flughafn.dat\"")))
        << saved.message.toStdString();
    EXPECT_FALSE(exists(QStringLiteral("alle.gpx")));
}

}  // namespace

TEST_F(BatchPlanTest, TheFirstRouteNamedOpensWithTheWindowsAndTheRestIsNamed) {
    QDir(dir()).mkdir(QStringLiteral("daten"));
    writeBytes(QStringLiteral("daten/weiter.gpx"), "<gpx/>");
    const batch::FilesToOpen files = batch::filesToOpen(
        {QStringLiteral("notiz.txt"), QStringLiteral("WEITER.GPX"), QStringLiteral("verein.cup"),
         QStringLiteral("tour.rou"), QStringLiteral("zwei.cup")},
        dir(), path(QStringLiteral("daten")));
    // Not in the working directory, so the one of the data directory.
    EXPECT_EQ(files.route, path(QStringLiteral("daten/weiter.gpx")));
    // A CUP file is a list of airfields to offer, not a route.
    EXPECT_EQ(files.cupFile, QStringLiteral("verein.cup"));
    EXPECT_EQ(files.message,
              QStringLiteral("Nicht geöffnet: \"notiz.txt\", \"tour.rou\", \"zwei.cup\". Beim "
                             "Start öffnet ZIRKAVO eine Route (\".rou\" oder \".gpx\") und bietet "
                             "die Flugplätze einer CUP-Datei (\".cup\") zur Übernahme an."));

    const batch::FilesToOpen one = batch::filesToOpen({QStringLiteral("tour.rou")}, dir(), dir());
    EXPECT_EQ(one.route, path(QStringLiteral("tour.rou")));
    EXPECT_EQ(one.message, QString());
    EXPECT_EQ(batch::filesToOpen({}, dir(), dir()).route, QString());
}
