#include "routefiles/gpx_route.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>

#include <QXmlStreamReader>

#include "airfields/place_file.h"
#include "planning/route.h"
#include "routefiles/route_fixtures.h"
#include "routefiles/route_storage.h"
#include "support/scripted_dialogs.h"
#include "support/temp_directory.h"

namespace {

using fixtures::ANSPACH;
using fixtures::EGELSBACH;
using fixtures::HOME;

// In the style other planners export: a prefixed namespace, metadata,
// elevations, extensions, and more points than a route can hold.
const char* const PLANNER_GPX = R"(<?xml version="1.0" encoding="UTF-8"?>
<g:gpx xmlns:g="http://www.topografix.com/GPX/1/1" xmlns:x="urn:example:planner"
       version="1.1" creator="Planer">
  <g:metadata><g:name>Rundflug</g:name><g:desc>Samstags über den Taunus</g:desc>
    <g:time>2024-05-04T08:00:00Z</g:time></g:metadata>
  <g:wpt lat="10.0" lon="10.0"><g:name>nicht gemeint</g:name></g:wpt>
  <g:rte>
    <g:name>Rundflug</g:name>
    <g:extensions><x:aircraft>D-MABC</x:aircraft></g:extensions>
    <g:rtept lat="49.966667" lon="8.633333"><g:ele>118</g:ele><g:name>EGELSBACH</g:name>
      <g:extensions><x:icao>EDFE</x:icao></g:extensions></g:rtept>
    <g:rtept lat="50.29" lon="8.54"><g:ele>330.5</g:ele><g:name>EDFA Anspach/Ts.</g:name></g:rtept>
    <g:rtept lat="50.683333" lon="8.2"><g:name>heimatort</g:name></g:rtept>
    <g:rtept lat="50.1" lon="8.0"><g:name>Feldkreuz, Wiese</g:name><g:sym>Flag</g:sym></g:rtept>
    <g:rtept lat="50.2" lon="8.1"><g:name>P5</g:name></g:rtept>
    <g:rtept lat="50.3" lon="8.2"><g:name>P6</g:name></g:rtept>
    <g:rtept lat="50.4" lon="8.3"><g:name>P7</g:name></g:rtept>
    <g:rtept lat="50.5" lon="8.4"><g:name>P8</g:name></g:rtept>
  </g:rte>
  <g:rte><g:rtept lat="1" lon="1"><g:name>zweite Route</g:name></g:rtept></g:rte>
</g:gpx>
)";

class GpxRouteTest : public support::TempDirectoryTest {
  protected:
    GpxRouteTest() {
        lists.airfieldList = {ANSPACH, EGELSBACH};
        lists.placeList = {HOME};
    }

    airfields::PlaceLists lists;
    support::ScriptedDialogs dialogs;
};

TEST_F(GpxRouteTest, SavedRouteLoadsBackWithTheSamePointsAndLandings) {
    planning::RouteState routing;
    fixtures::setPoint(routing.route, 1, EGELSBACH, true);
    fixtures::setPoint(routing.route, 2, HOME, false);
    fixtures::setPoint(routing.route, 3, ANSPACH, true);
    planning::setLandingBox(routing.route, 1, false);
    planning::setLandingBox(routing.route, 2, true);
    planning::setLandingBox(routing.route, 6, false);
    ASSERT_TRUE(routefiles::saveGpxRoute(routing.route, dialogs, dir(), QStringLiteral("tour"),
                                         QStringLiteral("Hin, und her")));
    EXPECT_EQ(dialogs.messages().back().text, QStringLiteral("Datei wurde gespeichert"));

    QXmlStreamReader xml(readBytes("tour.gpx"));
    QStringList seen;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QStringLiteral("rtept")) {
            EXPECT_EQ(xml.namespaceUri(), routefiles::GPX_NAMESPACE);
            seen << xml.attributes().value(QStringLiteral("lat")).toString() + QLatin1Char(' ') +
                        xml.attributes().value(QStringLiteral("lon")).toString();
        }
    }
    EXPECT_FALSE(xml.hasError());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("49.966667 8.633333"),
                                 QStringLiteral("50.683333 8.200000"),
                                 QStringLiteral("50.283333 8.533333")}));
    EXPECT_EQ(routefiles::fileDescription(dir(), QStringLiteral("tour.gpx")),
              QStringLiteral("Hin, und her"));

    planning::RouteState loaded;
    ASSERT_TRUE(routefiles::loadRoute(loaded, dialogs, lists, dir(), QStringLiteral("tour.gpx")));
    EXPECT_EQ(loaded.route.routePointText[1], EGELSBACH);
    EXPECT_EQ(loaded.route.routePointText[2], HOME);
    EXPECT_EQ(loaded.route.routePointText[3], ANSPACH);
    EXPECT_EQ(loaded.route.routePointText[4], QString());
    EXPECT_EQ((*loaded.loadedRoutePoints)[4], QStringLiteral("Ziel3"));
    EXPECT_EQ(loaded.route.landingFlags, routing.route.landingFlags);
}

TEST_F(GpxRouteTest, PlannerFileIsMatchedByNameDistanceAndOwnPlacesAndCutToSeven) {
    writeBytes("planer.gpx", PLANNER_GPX);
    planning::RouteState routing;
    ASSERT_TRUE(
        routefiles::loadRoute(routing, dialogs, lists, dir(), QStringLiteral("planer.gpx")));

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Die Datei \"planer.gpx\" enthält 2 Routen; geladen wurde die erste "
                             "(\"Rundflug\").\n\nDie Datei \"planer.gpx\" enthält 8 Punkte; eine "
                             "Route hat höchstens sieben. Geladen wurden die ersten sieben."));
    EXPECT_EQ(dialogs.messages()[0].style, platform::MB_EXCLAMATION);

    const planning::Route& route = routing.route;
    EXPECT_EQ(route.routePointText[1], EGELSBACH) << "by name, whatever the case";
    EXPECT_EQ(route.routePointText[2], ANSPACH) << "under 2 km from a differently named point";
    EXPECT_EQ(route.routePointText[3], HOME) << "an own place by name";
    EXPECT_EQ(route.routePointText[4], QStringLiteral("Feldkreuz\u00ce Wiese     5006N 0800E"));
    EXPECT_EQ(route.routePointText[7], QStringLiteral("P7                   5024N 0818E"));
    EXPECT_EQ((*routing.loadedRoutePoints)[7], route.routePointText[7]);
    EXPECT_EQ(routing.routeDescription, QString());
    // A file without landings of its own lands at its last destination.
    for (int flag = 1; flag <= 6; ++flag) {
        EXPECT_EQ(route.landingFlags[flag], flag == 6 ? 1 : 0) << flag;
    }
    EXPECT_EQ(routefiles::fileDescription(dir(), QStringLiteral("planer.gpx")),
              QStringLiteral("Samstags über den Taunus"));
}

TEST_F(GpxRouteTest, OnlyAnAirfieldOrOwnPlaceWithinTwoKilometresStandsInForAPoint) {
    // North of Anspach (5017N 0832E) and east of the home place (5041N
    // 0812E), at the distances given in the comments; taking turns, so that
    // no point lies on the minute of the one before.
    writeBytes("nah.gpx", R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1"><rte>
        <rtept lat="50.3" lon="8.533333"><name>Nahe</name></rtept>
        <rtept lat="50.683333" lon="8.22"><name>Hof</name></rtept>
        <rtept lat="50.302" lon="8.533333"><name>Knapp</name></rtept>
        <rtept lat="50.683333" lon="8.235"><name>Feld</name></rtept>
        <rtept lat="50.42" lon="8.533333"><name>Weiter</name></rtept>
        <rtept lat="50.683333" lon="8.34"><name>Wald</name></rtept></rte></gpx>)");
    planning::RouteState routing;
    ASSERT_TRUE(routefiles::loadRoute(routing, dialogs, lists, dir(), QStringLiteral("nah.gpx")));
    const QString expected[] = {
        ANSPACH,                                             // 1.85 km
        HOME,                                                // 1.41 km
        QStringLiteral("Knapp                5018N 0832E"),  // 2.08 km
        QStringLiteral("Feld                 5041N 0814E"),  // 2.47 km
        QStringLiteral("Weiter               5025N 0832E"),  // 15.2 km
        QStringLiteral("Wald                 5041N 0820E"),  // 9.86 km
    };
    for (int point = 1; point <= 6; ++point) {
        EXPECT_EQ(routing.route.routePointText[point], expected[point - 1]) << point;
    }
}

TEST_F(GpxRouteTest, WaypointsStandInForAMissingRoute) {
    writeBytes("wpt.gpx", R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1">
        <wpt lat="49.966667" lon="8.633333"><ele>118</ele><name>Start</name></wpt>
        <wpt lat="50.283333" lon="8.533333"><name>Anspach</name></wpt></gpx>)");
    planning::RouteState routing;
    ASSERT_TRUE(routefiles::loadRoute(routing, dialogs, lists, dir(), QStringLiteral("wpt.gpx")));
    EXPECT_EQ(routing.route.routePointText[1], EGELSBACH);
    EXPECT_EQ(routing.route.routePointText[2], ANSPACH);
    EXPECT_EQ(routing.route.landingFlags[1], 1);
}

TEST_F(GpxRouteTest, FilesThatCannotBecomeARouteAreRefusedNamingTheFile) {
    writeBytes("kaputt.gpx", "<gpx><rte><rtept lat=\"50\" lon=\"8\"></rte>");
    writeBytes("leer.gpx", "<gpx version=\"1.1\"><metadata/></gpx>");
    writeBytes("west.gpx",
               "<gpx><rte><rtept lat=\"50\" lon=\"-1.5\"><name>W</name></rtept></rte></gpx>");
    writeBytes("ohne.gpx", "<gpx><rte><rtept lat=\"50\"><name>Q</name></rtept></rte></gpx>");
    writeBytes("anders.gpx", "<kml><Placemark/></kml>");
    // Neither a folder nor a named pipe is read, and the pipe is not waited on.
    ASSERT_TRUE(QDir(dir()).mkdir(QStringLiteral("ordner.gpx")));
    ASSERT_EQ(mkfifo(QFile::encodeName(path("rohr.gpx")).constData(), 0600), 0);
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"kaputt.gpx", "Die Datei \"kaputt.gpx\" ist keine lesbare GPX-Datei"},
        {"anders.gpx", "Die Datei \"anders.gpx\" ist keine lesbare GPX-Datei"},
        {"leer.gpx",
         "Die Datei \"leer.gpx\" enthält keine Route, keinen Track und keine Wegpunkte."},
        {"west.gpx",
         "Der Punkt \"W\" der Datei \"west.gpx\" (lat=\"50\" lon=\"-1.5\") liegt nicht"},
        {"ohne.gpx", "Die Datei \"ohne.gpx\" ist fehlerhaft: der Punkt \"Q\" hat keine"},
        {"ordner.gpx", "Die Datei \"ordner.gpx\" kann nicht gelesen werden."},
        {"rohr.gpx", "Die Datei \"rohr.gpx\" kann nicht gelesen werden."},
    };
    for (const auto& c : cases) {
        support::ScriptedDialogs refusing;
        planning::RouteState routing;
        EXPECT_FALSE(
            routefiles::loadRoute(routing, refusing, lists, dir(), QString::fromUtf8(c.file)));
        ASSERT_EQ(refusing.messages().size(), 1u) << c.file;
        EXPECT_TRUE(refusing.messages()[0].text.startsWith(QString::fromUtf8(c.text)))
            << refusing.messages()[0].text.toStdString();
        EXPECT_FALSE(routing.loadedRoutePoints);
    }
}

TEST_F(GpxRouteTest, APointOfUnknownPositionIsNotExported) {
    planning::Route route;
    fixtures::setPoint(route, 1, EGELSBACH, true);
    fixtures::setPoint(
        route, 2, fixtures::airfield(QStringLiteral("Irgendwo"), airfields::UNKNOWN_COORDINATES),
        true);
    EXPECT_FALSE(routefiles::saveGpxRoute(route, dialogs, dir(), QStringLiteral("x"), QString()));
    EXPECT_EQ(dialogs.messages().back().text,
              QStringLiteral("Die Lage von \"Irgendwo\" ist unbekannt, deshalb kann die Route "
                             "nicht als GPX-Datei gespeichert werden."));
    EXPECT_FALSE(exists(QStringLiteral("x.gpx")));
}

}  // namespace
