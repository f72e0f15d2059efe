#include "routefiles/cup_route.h"

#include <gtest/gtest.h>

#include "airfields/place_text.h"
#include "planning/route.h"
#include "routefiles/route_fixtures.h"
#include "routefiles/route_storage.h"
#include "support/temp_directory.h"

namespace {

using fixtures::ANSPACH;
using fixtures::EGELSBACH;
using fixtures::HOME;

const QByteArray WAYPOINTS =
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
    // The fixture's Egelsbach by its code, under another name.
    "\"Frankfurt-Egelsbach\",\"EDFE\",DE,4957.800N,00838.200E,118m,5,,,,\r\n"
    // Anspach by name, 1.5 km off.
    "\"anspach\",\"\",DE,5017.800N,00831.800E,,2,,,,\r\n"
    // A turn point 1 km from Anspach: the nearest airfield.
    "\"Kreuzung\",\"KRZ\",DE,5017.500N,00832.800E,,1,,,,\r\n"
    // The own place by its name.
    "\"Heimatort\",\"\",DE,5041.300N,00812.200E,,1,,,,\r\n"
    // Named like an airfield 60 km away: a place text of its own.
    "\"Egelsbach\",\"\",DE,5030.000N,00830.000E,,1,,,,\r\n"
    "\"Wiese, nass\",\"\",DE,5010.000N,00810.000E,,3,,,,\r\n"
    "\"Lima\",\"\",PE,1201.500S,07706.000W,,1,,,,\r\n"
    "-----Related Tasks-----\r\n";

class CupRouteTest : public support::TempDirectoryTest {
  protected:
    common::FileLoad<routefiles::RouteFile> read(const QByteArray& tasks) {
        writeBytes(QStringLiteral("aufgabe.cup"), WAYPOINTS + tasks);
        return routefiles::readCupRoute(path(QStringLiteral("aufgabe.cup")), lists);
    }

    airfields::PlaceLists lists{{ANSPACH, EGELSBACH}, {HOME}};
};

TEST_F(CupRouteTest, FirstTaskBecomesTheRouteWithTheGpxMatching) {
    const auto route = read(
        "\"Taunusrunde\",\"Frankfurt-Egelsbach\",\"Frankfurt-Egelsbach\",\"anspach\","
        "\"Kreuzung\",\"Heimatort\",\"Egelsbach\",\"Wiese, nass\",\"???\"\r\n"
        "ObsZone=0,Style=2,R1=500m\r\n"
        "\"Zweite\",\"anspach\",\"Heimatort\"\r\n");
    ASSERT_TRUE(route.ok) << route.message.toStdString();
    // Named like an airfield 60 km away: the point keeps its coordinates,
    // and the note says why.
    EXPECT_TRUE(route.message.startsWith(
        QStringLiteral("Als Ort mit seinen eigenen Koordinaten übernommen, weil der Flugplatz "
                       "seines Namens weiter als 2 km entfernt liegt: \"Egelsbach\" (")))
        << route.message.toStdString();
    EXPECT_EQ(route.value.description, QStringLiteral("Taunusrunde"));
    EXPECT_EQ(route.value.routePointText[1], EGELSBACH) << "take-off and start are one point";
    EXPECT_EQ(route.value.routePointText[2], ANSPACH);
    EXPECT_EQ(route.value.routePointText[3], ANSPACH);
    EXPECT_EQ(route.value.routePointText[4], HOME);
    EXPECT_EQ(route.value.routePointText[5], QStringLiteral("Egelsbach            5030N 0830E"));
    // The comma of the name as the comma substitute, as every place text has it.
    EXPECT_EQ(route.value.routePointText[6],
              QStringLiteral("Wiese\u00ce nass          5010N 0810E"));
    EXPECT_TRUE(route.value.routePointText[7].isEmpty());
    for (int flag = 1; flag <= 6; ++flag) {
        EXPECT_EQ(route.value.landingFlags[flag], flag == 5 ? 1 : 0) << flag;
    }
}

TEST_F(CupRouteTest, MoreThanSevenPointsAreCutWithAMessage) {
    const auto route = read(
        "\"Lang\",\"anspach\",\"Kreuzung\",\"Heimatort\",\"Egelsbach\",\"Wiese, nass\","
        "\"Frankfurt-Egelsbach\",\"Heimatort\",\"anspach\"\r\n");
    ASSERT_TRUE(route.ok);
    EXPECT_EQ(route.value.routePointText[7], HOME);
    EXPECT_EQ(route.value.landingFlags[6], 1);
    EXPECT_TRUE(route.message.startsWith(
        QStringLiteral("Die Aufgabe \"Lang\" der Datei \"aufgabe.cup\" hat 8 Punkte; eine "
                       "Route hat höchstens sieben. Geladen wurden die ersten sieben. Als Ort")))
        << route.message.toStdString();
}

TEST_F(CupRouteTest, FilesThatGiveNoRouteAreRefused) {
    const std::pair<QByteArray, const char*> cases[] = {
        {"",
         "Die Datei \"aufgabe.cup\" enthält keine Aufgabe, die eine Route sein könnte. "
         "Die Route bleibt, wie sie ist."},
        {"\"Süd\",\"anspach\",\"Lima\"\r\n",
         "Der Punkt \"Lima\" der Datei \"aufgabe.cup\" liegt nicht nördlicher Breite und "
         "östlicher Länge unter 100 Grad und kann nicht übernommen werden. Die Route bleibt, "
         "wie sie ist."},
        {"\"Leer\",\"???\",\"???\"\r\n",
         "Die Aufgabe \"Leer\" der Datei \"aufgabe.cup\" hat keine Punkte. Die Route bleibt, "
         "wie sie ist."},
        // A task whose waypoint is missing names it.
        {"\"Taunus\",\"anspach\",\"Nirgendwo\"\r\n",
         "Die Datei \"aufgabe.cup\" enthält keine Aufgabe, die eine Route sein könnte: "
         "Zeile 10: Wegpunkt \"Nirgendwo\" der Aufgabe \"Taunus\" fehlt in der Datei. Die Route "
         "bleibt, wie sie ist."},
    };
    for (const auto& [tasks, message] : cases) {
        const auto route = read(tasks);
        EXPECT_FALSE(route.ok);
        EXPECT_EQ(route.message.toStdString(), message);
    }
}

// "laden" lists CUP files and takes their first task like a GPX route.
TEST_F(CupRouteTest, LoadWindowListsAndLoadsCupFiles) {
    writeBytes(QStringLiteral("aufgabe.cup"),
               WAYPOINTS + "\"Taunusrunde\",\"anspach\",\"Heimatort\"\r\n");
    EXPECT_TRUE(routefiles::loadableRouteExtensions().contains(QStringLiteral(".cup")));
    EXPECT_EQ(routefiles::fileDescription(dir(), QStringLiteral("aufgabe.cup")),
              QStringLiteral("Taunusrunde"));
    const auto route = routefiles::readLoadableRoute(path(QStringLiteral("aufgabe.cup")), lists);
    ASSERT_TRUE(route.ok);
    EXPECT_EQ(route.value.routePointText[1], ANSPACH);
    EXPECT_EQ(route.value.routePointText[2], HOME);
}

}  // namespace
