#include "routefiles/route_file.h"

#include <gtest/gtest.h>

#include "airfields/airfield_record.h"
#include "airfields/own_destinations.h"
#include "airfields/place_file.h"
#include "common/windows1252.h"
#include "planning/leg_computation.h"
#include "planning/repaint.h"
#include "routefiles/route_fixtures.h"
#include "routefiles/route_name.h"
#include "routefiles/route_storage.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"

namespace {

using fixtures::EGELSBACH;
using fixtures::HOME;
using routefiles::loadRoute;
using routefiles::saveRoute;

QByteArray fileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += common::encodeWindows1252(line) + "\r\n";
    }
    return bytes;
}

const QStringList TOUR_LINES = {
    QStringLiteral("Die Route verläuft von Egelsbach hinüber nach Heimatort."),
    EGELSBACH,
    HOME,
    QStringLiteral("Ziel2"),
    QStringLiteral("Ziel3"),
    QStringLiteral("Ziel4"),
    QStringLiteral("Ziel5"),
    QStringLiteral("Ziel6"),
    QStringLiteral(" 1 "),
    QStringLiteral(" 0 "),
    QStringLiteral(" 0 "),
    QStringLiteral(" 0 "),
    QStringLiteral(" 0 "),
    QStringLiteral(" 0 "),
};

class RouteFileTest : public support::TempDirectoryTest {
  protected:
    // Egelsbach to the own place Heimatort, landing at Ziel1 only.
    planning::RouteState tour() const {
        planning::RouteState routing;
        fixtures::setPoint(routing.route, 1, EGELSBACH, true);
        fixtures::setPoint(routing.route, 2, HOME, false);
        planning::setLandingBox(routing.route, 1, true);
        planning::setLandingBox(routing.route, 6, false);
        routing.routeDescription = planning::describeRoute(routing.route);
        return routing;
    }

    support::ScriptedDialogs dialogs;
};

TEST_F(RouteFileTest, TourOfAnAirfieldAndAnOwnPlaceIsWrittenByteForByte) {
    planning::RouteState routing = tour();
    ASSERT_TRUE(
        saveRoute(routing.route, dialogs, dir(), QStringLiteral("tour"), routing.routeDescription));

    EXPECT_EQ(readBytes("tour.rou"), fileBytes(TOUR_LINES));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Datei wurde gespeichert"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Speichern"));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_OK);
    // The unset destinations keep their placeholders in the route itself.
    EXPECT_EQ(routing.route.routePointText[4], QStringLiteral("Ziel3"));
}

TEST_F(RouteFileTest, LoadingTheTourWaitsForTheMainWindowWhichShowsPointsAndTicks) {
    writeBytes("tour.rou", fileBytes(TOUR_LINES));
    planning::RouteState routing;
    ASSERT_TRUE(loadRoute(routing, dialogs, {}, dir(), QStringLiteral("tour.rou")));
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_TRUE(routing.loadedRoutePoints);
    EXPECT_EQ((*routing.loadedRoutePoints)[1], EGELSBACH);
    EXPECT_EQ(routing.route.routePointRecord[1], EGELSBACH);
    EXPECT_EQ(routing.route.routePointText[2], HOME);
    EXPECT_EQ(routing.route.routePointRecord[2], HOME);
    EXPECT_EQ(routing.route.landingFlags[1], 1);

    planning::takeOverLoadedRoute(routing);
    // The label shows name and coordinates as a pick does; the stored
    // fields behind them stay in the record.
    EXPECT_EQ(routing.route.pointText[1], QStringLiteral("Egelsbach            4958N 0838E "));
    EXPECT_EQ(routing.route.routePointRecord[1], EGELSBACH);
    EXPECT_EQ(routing.route.routePointText[1].size(), airfields::RECORD_LENGTH);
    EXPECT_EQ(routing.route.pointText[2], HOME);
    EXPECT_EQ(routing.route.pointText[3], QStringLiteral("Ziel2"));
    EXPECT_TRUE(routing.route.landingBoxTicked[1]);
    EXPECT_FALSE(routing.route.landingBoxTicked[6]) << "the file's 0 unticks the start-up tick";
}

TEST_F(RouteFileTest, ACommaInTheDescriptionIsStoredAsTheSubstituteAndShownAgain) {
    planning::RouteState routing = tour();
    ASSERT_TRUE(saveRoute(routing.route, dialogs, dir(), QStringLiteral("komma"),
                          QStringLiteral("Erst hin, dann\r\nzurück\nfertig")));
    const QList<QByteArray> lines = readBytes("komma.rou").split('\n');
    EXPECT_EQ(lines.size(), 15) << "14 lines and the end of the last";
    EXPECT_EQ(lines[0], QByteArray("Erst hin\xCE dann zur\xFC"
                                   "ck fertig\r"));
    EXPECT_EQ(routefiles::fileDescription(dir(), QStringLiteral("komma.rou")),
              QStringLiteral("Erst hin, dann zurück fertig"));
}

TEST_F(RouteFileTest, LoadedAndSavedUnderAnotherNameKeepsPointsAndFlags) {
    QStringList lines = TOUR_LINES;
    lines[3] = fixtures::ANSPACH;
    lines[9] = QStringLiteral(" 1 ");
    writeBytes("alt.rou", fileBytes(lines));
    planning::RouteState routing;
    ASSERT_TRUE(loadRoute(routing, dialogs, {}, dir(), QStringLiteral("alt.rou")));
    planning::takeOverLoadedRoute(routing);
    ASSERT_TRUE(saveRoute(routing.route, dialogs, dir(), QStringLiteral("neu"),
                          QStringLiteral("Neu beschrieben")));

    QStringList expected = lines;
    expected[0] = QStringLiteral("Neu beschrieben");
    EXPECT_EQ(readBytes("neu.rou"), fileBytes(expected));
}

// Landing flags beyond the route's end (a file edited by hand or written by
// another program) are read, count for nothing, and go back as they came.
TEST_F(RouteFileTest, FlagsBeyondTheEndCountForNothingAndAreWrittenBackAsTheyCame) {
    QStringList lines = TOUR_LINES;
    lines[10] = QStringLiteral(" 1 ");
    lines[13] = QStringLiteral(" 1 ");
    writeBytes("alt.rou", fileBytes(lines));
    planning::RouteState routing;
    ASSERT_TRUE(loadRoute(routing, dialogs, {}, dir(), QStringLiteral("alt.rou")));
    planning::takeOverLoadedRoute(routing);
    planning::FlightParameters flight;
    search::SearchState search;
    ASSERT_TRUE(
        planning::computeRoute(routing, flight, search, dialogs, QDate(2027, 6, 21)).has_value());
    EXPECT_EQ(routing.results.reserveMinutes, 45) << "the one landing at Ziel1";
    ASSERT_TRUE(saveRoute(routing.route, dialogs, dir(), QStringLiteral("neu"), lines[0]));
    EXPECT_EQ(readBytes("neu.rou"), fileBytes(lines));
}

TEST_F(RouteFileTest, APlaceTypedWithACommaInOlderFilesIsOnePlaceAndLoads) {
    // Names typed with a comma were once stored with it, in "orte.dat" and in
    // the route files saved with such a place.
    const QString typed = QStringLiteral("Wiese, Süd           5041N 0812E");
    const QString stored = QStringLiteral("WieseÎ Süd           5041N 0812E");
    writeBytes("orte.dat", fileBytes({QStringLiteral(" 1 "), typed}));
    QStringList lines = TOUR_LINES;
    lines[2] = typed;
    writeBytes("wiese.rou", fileBytes(lines));

    const common::FileLoad<airfields::PlaceList> places =
        airfields::loadPlaceFile(path("orte.dat"));
    EXPECT_TRUE(places.understood) << places.message.toStdString();
    EXPECT_EQ(places.value, QStringList{stored}) << "as a CUP or GPX name with a comma is stored";

    planning::RouteState routing;
    ASSERT_TRUE(loadRoute(routing, dialogs, {}, dir(), QStringLiteral("wiese.rou")));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(routing.route.routePointText[2], stored) << "the same place as in the list";
    planning::takeOverLoadedRoute(routing);
    ASSERT_TRUE(
        saveRoute(routing.route, dialogs, dir(), QStringLiteral("neu"), routing.routeDescription));
    lines[2] = stored;
    EXPECT_EQ(readBytes("neu.rou").split('\n').mid(1, 7), fileBytes(lines).split('\n').mid(1, 7));
    planning::RouteState again;
    EXPECT_TRUE(loadRoute(again, dialogs, {}, dir(), QStringLiteral("neu.rou")));
    EXPECT_EQ(again.route.routePointText[2], stored);
}

TEST_F(RouteFileTest, APointLineIsItsFieldUnlessACommaInTheNameEndsIt) {
    const QString record =
        fixtures::airfield(QStringLiteral("Wald, Ost"), QStringLiteral("5000N 0900E"));
    const struct {
        QString line;
        QString point;
    } cases[] = {
        {QStringLiteral("Wiese, Süd           5041N 0812E"),
         QStringLiteral("WieseÎ Süd           5041N 0812E")},
        {record, airfields::withStoredNameCommas(record)},
        {HOME, HOME},
        {QStringLiteral("Ziel3"), QStringLiteral("Ziel3")},
        // Not laid out like a place: the field, which the loader refuses.
        {QStringLiteral("Wiese, Süd"), QStringLiteral("Wiese")},
        {QStringLiteral("\"") + HOME + QStringLiteral("\", Rest"), HOME},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(routefiles::readPoint(c.line), c.point) << c.line.toStdString();
    }
    EXPECT_EQ(airfields::name(airfields::withStoredNameCommas(record)),
              QStringLiteral("WaldÎ Ost           "));
}

TEST_F(RouteFileTest, FieldsAreReadAsDelimitedTextInput) {
    const struct {
        const char* line;
        const char* field;
    } cases[] = {
        {"   Heimatort", "Heimatort"},
        {"\"  in Anführung, mit Komma\" Rest", "  in Anführung, mit Komma"},
        {"bis zum Komma, nicht weiter", "bis zum Komma"},
        {"\"offen bis zum Ende", "offen bis zum Ende"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(routefiles::readField(QString::fromUtf8(c.line)), QString::fromUtf8(c.field))
            << c.line;
    }
    EXPECT_EQ(routefiles::readFlag(QString()), 0);
    EXPECT_EQ(routefiles::readFlag(QStringLiteral("   1")), 1);
    EXPECT_EQ(routefiles::readFlag(QStringLiteral("1,0")), 1);
    EXPECT_EQ(routefiles::readFlag(QStringLiteral(" 7 ")), 0);
}

TEST_F(RouteFileTest, AnEmptyLineNineLoadsNoLandingAtZiel1) {
    QStringList lines = TOUR_LINES;
    lines[8] = QString();
    writeBytes("leer.rou", fileBytes(lines));
    planning::RouteState routing;
    ASSERT_TRUE(loadRoute(routing, dialogs, {}, dir(), QStringLiteral("leer.rou")));
    EXPECT_EQ(routing.route.landingFlags[1], 0);
}

TEST_F(RouteFileTest, AnEmptyStartComesBackAsItsPlaceholderNotAsAnEmptyPlace) {
    QStringList lines = TOUR_LINES;
    lines[1] = QString();
    writeBytes("ohne.rou", fileBytes(lines));
    planning::RouteState routing;
    ASSERT_TRUE(loadRoute(routing, dialogs, {}, dir(), QStringLiteral("ohne.rou")));
    planning::takeOverLoadedRoute(routing);
    EXPECT_EQ(routing.route.pointText[1], QStringLiteral("START"));
    EXPECT_EQ(routing.route.routePointText[1], QString());
}

TEST_F(RouteFileTest, FilesThatCannotBeLoadedSayWhyAndLeaveTheRouteAsItWas) {
    QStringList shortLines = TOUR_LINES;
    shortLines.removeLast();
    writeBytes("kurz.rou", fileBytes(shortLines));
    QStringList strange = TOUR_LINES;
    strange[2] = QStringLiteral("Hallo");
    writeBytes("fremd.rou", fileBytes(strange));
    ASSERT_TRUE(QDir(dir()).mkdir(QStringLiteral("ordner.rou")));

    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"", "Bitte wählen Sie noch eine Datei aus"},
        {"fehlt.rou", "Die Datei \"fehlt.rou\" wurde nicht gefunden."},
        {"ordner.rou", "Die Datei \"ordner.rou\" kann nicht gelesen werden."},
        {"kurz.rou",
         "Die Datei \"kurz.rou\" ist keine vollständige Routendatei: sie hat 13 statt 14"},
        {"fremd.rou", "Die Datei \"fremd.rou\" ist fehlerhaft: Zeile 3 enthält weder"},
    };
    for (const auto& c : cases) {
        support::ScriptedDialogs refusing;
        planning::RouteState routing = tour();
        const planning::RouteState before = routing;
        EXPECT_FALSE(loadRoute(routing, refusing, {}, dir(), QString::fromUtf8(c.file))) << c.file;
        ASSERT_EQ(refusing.messages().size(), 1u) << c.file;
        EXPECT_TRUE(refusing.messages()[0].text.startsWith(QString::fromUtf8(c.text)))
            << refusing.messages()[0].text.toStdString();
        EXPECT_EQ(refusing.messages()[0].style, platform::MB_STOP);
        EXPECT_FALSE(routing.loadedRoutePoints);
        EXPECT_EQ(routing.route.routePointText, before.route.routePointText);
        EXPECT_EQ(routing.route.landingFlags, before.route.landingFlags);
    }
}

TEST_F(RouteFileTest, OnlyBareNamesOfLettersDigitsDashAndUnderscoreAreWritten) {
    const struct {
        const char* name;
        const char* title;  // nullptr: saved
    } cases[] = {
        {"", "Dateiname fehlt"},
        {"   ", "Dateiname fehlt"},
        {"../x", "Dateiname ungültig"},
        {"a/b", "Dateiname ungültig"},
        {"a\\b", "Dateiname ungültig"},
        {".tour", "Dateiname ungültig"},
        {"zwei.rou", "Dateiname ungültig"},
        {"mit blank", "Dateiname ungültig"},
        {"con", "Dateiname ungültig"},
        {"Tour\t", "Dateiname ungültig"},
        {"Müller_1", nullptr},
        {"Hin-Weg", nullptr},
    };
    for (const auto& c : cases) {
        support::ScriptedDialogs asked;
        planning::RouteState routing = tour();
        const QString name = QString::fromUtf8(c.name);
        const bool saved = saveRoute(routing.route, asked, dir(), name, QStringLiteral("x"));
        ASSERT_FALSE(asked.messages().empty()) << c.name;
        if (c.title == nullptr) {
            EXPECT_TRUE(saved) << c.name;
            EXPECT_TRUE(exists(name + QStringLiteral(".rou"))) << c.name;
            continue;
        }
        EXPECT_FALSE(saved) << c.name;
        EXPECT_EQ(asked.messages()[0].title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(asked.messages()[0].style, platform::MB_STOP);
    }
    EXPECT_EQ(routefiles::listFiles(dir(), {QStringLiteral(".rou")}),
              (QStringList{QStringLiteral("Hin-Weg.rou"), QStringLiteral("Müller_1.rou")}));
    EXPECT_FALSE(QFileInfo::exists(dir() + QStringLiteral("/../x.rou")));
}

TEST_F(RouteFileTest, AnExistingFileIsReplacedOnlyOnYesWhateverItsCase) {
    writeBytes("TOUR.rou", "alt\r\n");
    const struct {
        void (*answer)(support::ScriptedDialogs&);
        bool replaced;
    } cases[] = {
        {[](support::ScriptedDialogs& d) { d.answerNo(); }, false},
        {[](support::ScriptedDialogs& d) { d.escapeQuestion(); }, false},
        {[](support::ScriptedDialogs& d) { d.answerYes(); }, true},
    };
    for (const auto& c : cases) {
        support::ScriptedDialogs asked;
        c.answer(asked);
        planning::RouteState routing = tour();
        EXPECT_EQ(saveRoute(routing.route, asked, dir(), QStringLiteral("tour"),
                            routing.routeDescription),
                  c.replaced);
        EXPECT_EQ(asked.messages()[0].text,
                  QStringLiteral(
                      "Achtung, diese Datei ist schon vorhanden. Soll Sie überschrieben werden?"));
        EXPECT_EQ(asked.messages()[0].title, QStringLiteral("Doppelte Datei"));
        EXPECT_EQ(asked.messages()[0].style, platform::MB_YES_NO_STOP | platform::MB_SAFE_NO);
        EXPECT_EQ(readBytes("TOUR.rou") == fileBytes(TOUR_LINES), c.replaced);
    }
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files), QStringList{QStringLiteral("TOUR.rou")});
}

TEST_F(RouteFileTest, AFailedWriteSaysSoAndReportsNoSuccess) {
    ASSERT_TRUE(QDir(dir()).mkdir(QStringLiteral("tour.rou")));
    dialogs.answerYes();
    planning::RouteState routing = tour();
    EXPECT_FALSE(
        saveRoute(routing.route, dialogs, dir(), QStringLiteral("tour"), routing.routeDescription));
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_TRUE(dialogs.messages()[1].text.startsWith(
        QStringLiteral("Die Datei \"tour.rou\" konnte nicht geschrieben werden")))
        << dialogs.messages()[1].text.toStdString();
    EXPECT_EQ(dialogs.messages()[1].style, platform::MB_STOP);
}

TEST_F(RouteFileTest, AListedNameGivesThePartBeforeItsFirstDot) {
    EXPECT_EQ(routefiles::routeNameOfFile(QStringLiteral("hin.und.rou")), QStringLiteral("hin"));
    EXPECT_EQ(routefiles::routeNameOfFile(QStringLiteral("tour.rou")), QStringLiteral("tour"));
    EXPECT_EQ(routefiles::routeNameOfFile(QStringLiteral("ohne")), QStringLiteral("ohne"));
}

}  // namespace
