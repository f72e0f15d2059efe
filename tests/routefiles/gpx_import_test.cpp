#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "airfields/airfield_record.h"
#include "airfields/place_file.h"
#include "routefiles/gpx_file.h"
#include "routefiles/gpx_marks.h"
#include "routefiles/gpx_route.h"
#include "routefiles/track_turning_points.h"

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString airfield(const char* name, const char* coordinates, const char* indicator) {
    using namespace airfields;
    AirfieldRecord record = replaceField(NEW_RECORD, NAME_FIELD, QString::fromUtf8(name));
    record = replaceField(record, COORDINATES_FIELD, QString::fromUtf8(coordinates));
    record = replaceField(record, ELEVATION_FIELD, QStringLiteral(" 118"));
    return replaceField(record, LOCATION_INDICATOR_FIELD, QString::fromUtf8(indicator));
}

QString place(const char* name, const char* latitude, const char* longitude) {
    return airfields::makePlaceRecord(QString::fromUtf8(name), QString::fromLatin1(latitude),
                                      QString::fromLatin1(longitude));
}

// Ober-Mörlen and Bad Nauheim lie 1.2 km apart, Anspach and Nahfeld too;
// Ailes Rohrbach and Bining lie on one minute.
const QString AILES = airfield("Ailes Rohrbach (F)", "4903N 0715E", "????");
const QString BINING = airfield("Bining (F)", "4903N 0715E", "????");
const QString EGELSBACH = airfield("Egelsbach", "4958N 0838E", "EDFE");
const QString ANSPACH = airfield("Anspach", "5017N 0832E", "EDFA");
const QString NAHFELD = airfield("Nahfeld", "5017N 0833E", "----");
const QString ACHMER = airfield("Achmer", "5223N 0755E", "EDXA");
const QString AUERBACH = airfield("Auerbach", "5030N 1223E", "----");
const QString OBER_MOERLEN = airfield("Ober-Mörlen", "5022N 0844E", "????");
const QString HOME = place("Heimatort", "5041", "0812");
const QString BAD_NAUHEIM = place("Bad Nauheim", "5022", "0845");

const airfields::PlaceLists& lists() {
    static const airfields::PlaceLists kept{
        {ACHMER, AILES, ANSPACH, AUERBACH, BINING, EGELSBACH, NAHFELD, OBER_MOERLEN},
        {BAD_NAUHEIM, HOME}};
    return kept;
}

QByteArray gpx(const QString& body) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" "
                           "creator=\"Test\">") +
            body + QStringLiteral("</gpx>\n"))
        .toUtf8();
}

QString point(const char* element, const char* lat, const char* lon, const QString& inside) {
    return QStringLiteral("<%1 lat=\"%2\" lon=\"%3\">%4</%1>")
        .arg(QString::fromUtf8(element), QString::fromUtf8(lat), QString::fromUtf8(lon), inside);
}
QString rtept(const char* lat, const char* lon, const QString& inside = QString()) {
    return point("rtept", lat, lon, inside);
}
QString trkpt(const char* lat, const char* lon) {
    return point("trkpt", lat, lon, QString());
}
QString named(const char* name) {
    return QStringLiteral("<name>%1</name>").arg(QString::fromUtf8(name));
}
QString rte(const QString& points) {
    return QStringLiteral("<rte>") + points + QStringLiteral("</rte>");
}

// The two points every case ends with when it is not about them.
const QString TO_EGELSBACH = rtept("49.966667", "8.633333", named("Egelsbach"));
const QString TO_ANSPACH = rtept("50.283333", "8.533333", named("Anspach"));

common::FileLoad<routefiles::RouteFile> load(const QByteArray& text) {
    const common::FileLoad<routefiles::GpxFile> file =
        routefiles::parseGpx(text, QStringLiteral("t.gpx"));
    if (!file.ok) {
        common::FileLoad<routefiles::RouteFile> refused;
        refused.ok = false;
        refused.message = file.message;
        return refused;
    }
    return routefiles::gpxRouteOf(file.value, QStringLiteral("t.gpx"), lists());
}

QString nested(int depth, const char* text) {
    return QStringLiteral("<b>").repeated(depth) + QString::fromUtf8(text) +
           QStringLiteral("</b>").repeated(depth);
}

// A route of this program's own, as the save window writes it.
QByteArray ownExport() {
    routefiles::RouteFile route;
    route.routePointText[1] = BAD_NAUHEIM;
    route.routePointText[2] = OBER_MOERLEN;
    route.routePointText[3] = place("Wiese\u00ce Süd", "5016", "0833");
    route.routePointText[4] = NAHFELD;
    route.landingFlags[1] = 1;
    route.landingFlags[3] = 1;
    return routefiles::gpxRouteText(QStringLiteral("eigen"), route).text;
}

struct Case {
    const char* what;
    QByteArray text;
    // The points expected, or the start of the refusal when `refused`.
    QStringList points;
    std::vector<int> landings;  // of Ziel1 …, as far as they matter
    QStringList messageParts;
    bool refused = false;
};

// A code in a point's texts is a word that is a location indicator.
TEST(GpxImport, ALocationIndicatorIsFoundAsAWordOfItsOwn) {
    const struct {
        const char* text;
        const char* found;
    } cases[] = {
        {"EDFA Anspach/Ts.", "EDFA"},
        {"(EDFA)", "EDFA"},
        {"EDFA,EDFE", "EDFA EDFE"},
        {"Anspach", ""},
        {"edfa", ""},
        {"XEDFA", ""},
        {"EDFA1", ""},
        {"EDFA_", ""},
        {"ÄDFA", ""},
        {"EDF\xc3\x84", ""},
        {"EDF", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(routefiles::locationIndicatorsIn(QString::fromUtf8(c.text)).join(u' '),
                  QString::fromUtf8(c.found))
            << c.text;
    }
}

TEST(GpxImport, EachFaultOfForeignAndOwnFilesEndsInTheRightRouteOrARefusal) {
    const QString landing = QStringLiteral("<type>Landung</type>");
    const std::vector<Case> cases = {
        {"a namesake far away stays a place with the point's coordinates",
         gpx(rte(rtept("48.0", "11.0", named("Achmer")) + TO_EGELSBACH)),
         {place("Achmer", "4800", "1100"), EGELSBACH},
         {1},
         {QStringLiteral("Als Ort mit seinen eigenen Koordinaten übernommen, weil der Flugplatz "
                         "seines Namens weiter als 2 km entfernt liegt: \"Achmer\" (534 km vom "
                         "Flugplatz \"Achmer\").")}},
        {"a name that belongs elsewhere takes no airfield that happens to be near",
         gpx(rte(rtept("50.366667", "8.733333", named("Auerbach")) +
                 rtept("49.69", "11.63", named("Auerbach")) + TO_EGELSBACH)),
         {place("Auerbach", "5022", "0844"), place("Auerbach", "4941", "1138"), EGELSBACH},
         {0, 1},
         {QStringLiteral("weil die Flugplätze ihres Namens weiter als 2 km entfernt liegen: "
                         "\"Auerbach\" (259 km vom Flugplatz \"Auerbach\"), \"Auerbach\" (105 km "
                         "vom Flugplatz \"Auerbach\")")}},
        {"a point named after an own place farther away still takes the airfield it lies on",
         gpx(rte(rtept("50.35", "8.733333", named("Bad Nauheim")) + TO_EGELSBACH)),
         {OBER_MOERLEN, EGELSBACH},
         {1},
         {}},
        {"the location indicator, then the name, come before the nearest airfield",
         gpx(rte(rtept("50.29", "8.55", QStringLiteral("<name>Flugplatz</name><cmt>EDFA</cmt>")) +
                 rtept("49.9", "8.6") + rtept("50.29", "8.55", named("EDFA Anspach/Ts.")) +
                 rtept("49.9", "8.7") + rtept("50.29", "8.55", named("ANSPACH")) +
                 rtept("49.9", "8.8") + rtept("50.29", "8.55", named("Wiese")))),
         {ANSPACH, place("Punkt 4954 0836", "4954", "0836"), ANSPACH,
          place("Punkt 4954 0842", "4954", "0842"), ANSPACH,
          place("Punkt 4954 0848", "4954", "0848"), NAHFELD},
         {},
         {}},
        {"an indicator in lower case or far away is no match",
         gpx(rte(rtept("50.29", "8.55", named("edfa")) + rtept("50.0", "9.5", named("EDFE")))),
         {NAHFELD, place("EDFE", "5000", "0930")},
         {},
         {QStringLiteral("\"EDFE\" (62 km vom Flugplatz \"Egelsbach\")")}},
        {"an own place by its name before an airfield nearby; a town is never an airfield",
         gpx(rte(rtept("50.366667", "8.75", named("Bad Nauheim")) +
                 rtept("50.366667", "8.733333",
                       QStringLiteral("<name>Friedberg</name><type>City</type>")) +
                 rtept("50.683333", "8.216667", named("Zuhause")))),
         {BAD_NAUHEIM, place("Friedberg", "5022", "0844"), HOME},
         {},
         {}},
        {"a point marked as an airfield takes the airfield nearby, never an own place",
         gpx(rte(rtept("50.366667", "8.75",
                       QStringLiteral("<name>Bad Nauheim</name><type>Airport</type>")) +
                 rtept("50.683333", "8.2", QStringLiteral("<name>Feld</name><sym>Airport</sym>")))),
         {OBER_MOERLEN, place("Feld", "5041", "0812")},
         {},
         {}},
        {"of two airfields at the same distance the first in the list",
         gpx(rte(rtept("49.05", "7.25") + TO_EGELSBACH)),
         {AILES, EGELSBACH},
         {},
         {}},
        {"this program's own marks bring back the same records and places",
         ownExport(),
         {BAD_NAUHEIM, OBER_MOERLEN, place("Wiese\u00ce Süd", "5016", "0833"), NAHFELD},
         {1, 0, 1},
         {}},
        {"bad coordinates in the waypoints beside the route are passed over and named",
         gpx(point("wpt", "95", "8", named("Irgendwo")) +
             rte(rtept("50.283333", "8.533333", named("Anspach")) + TO_EGELSBACH)),
         {ANSPACH, EGELSBACH},
         {},
         {QStringLiteral("In der Datei \"t.gpx\" hat der Punkt \"Irgendwo\" der Wegpunkte keine "
                         "gültige Breite und Länge (lat=\"95\" lon=\"8\"); dieser Teil wird nicht "
                         "gebraucht und wurde übergangen.")}},
        {"a latitude beyond 90",
         gpx(rte(rtept("95", "8") + TO_EGELSBACH)),
         {QStringLiteral("Die Datei \"t.gpx\" ist fehlerhaft: der Punkt Nr. 1 hat keine "
                         "gültige Breite und Länge (lat=\"95\" lon=\"8\").")},
         {},
         {},
         true},
        {"a longitude written with an exponent",
         gpx(rte(TO_EGELSBACH + rtept("50", "1e18", named("Weit")))),
         {QStringLiteral("Die Datei \"t.gpx\" ist fehlerhaft: der Punkt \"Weit\" hat keine "
                         "gültige Breite und Länge (lat=\"50\" lon=\"1e18\").")},
         {},
         {},
         true},
        {"a latitude that is no number",
         gpx(rte(rtept("NaN", "8", named("X")) + TO_EGELSBACH)),
         {QStringLiteral("Die Datei \"t.gpx\" ist fehlerhaft: der Punkt \"X\"")},
         {},
         {},
         true},
        {"a longitude beyond 180",
         gpx(rte(rtept("50", "1000") + TO_EGELSBACH)),
         {QStringLiteral("Die Datei \"t.gpx\" ist fehlerhaft: der Punkt Nr. 1")},
         {},
         {},
         true},
        {"a missing longitude",
         gpx(rte(point("rtept", "50", "", QString()) + TO_EGELSBACH)),
         {QStringLiteral("Die Datei \"t.gpx\" ist fehlerhaft: der Punkt Nr. 1")},
         {},
         {},
         true},
        {"a point west of Greenwich",
         gpx(rte(TO_EGELSBACH + rtept("50", "-1.5", named("W")))),
         {QStringLiteral("Der Punkt \"W\" der Datei \"t.gpx\" (lat=\"50\" lon=\"-1.5\") liegt "
                         "nicht in nördlicher Breite und östlicher Länge unter 100 Grad")},
         {},
         {},
         true},
        {"a longitude that rounds to 100 degrees",
         gpx(rte(TO_EGELSBACH + rtept("50", "99.9999"))),
         {QStringLiteral("Der Punkt Nr. 2 der Datei \"t.gpx\"")},
         {},
         {},
         true},
        {"a bad point anywhere in a track refuses the track",
         gpx(QStringLiteral("<trk><trkseg>") + trkpt("50", "8") + trkpt("-91", "8") +
             trkpt("51", "8") + QStringLiteral("</trkseg></trk>")),
         {QStringLiteral("Die Datei \"t.gpx\" ist fehlerhaft: der Punkt Nr. 2")},
         {},
         {},
         true},
        {"points on the minute of the one before are merged, landing if one lands",
         gpx(rte(TO_EGELSBACH + rtept("49.9670", "8.6335") + TO_ANSPACH +
                 rtept("50.2835", "8.5331", landing) + rtept("50.295", "8.533333") +
                 rtept("50.683333", "8.2", named("Heimatort")))),
         {EGELSBACH, ANSPACH, HOME},
         {1, 0},
         {QStringLiteral("3 Punkte lagen in derselben Bogenminute wie der Punkt davor und wurden "
                         "mit ihm zusammengefasst.")}},
        {"a route that is one minute only",
         gpx(rte(TO_EGELSBACH + rtept("49.9670", "8.6335"))),
         {QStringLiteral("Die Punkte der Datei \"t.gpx\" liegen alle in derselben Bogenminute; "
                         "eine Route braucht einen Start und mindestens ein Ziel.")},
         {},
         {},
         true},
        {"a route of one point",
         gpx(rte(TO_EGELSBACH)),
         {QStringLiteral("Die Datei \"t.gpx\" enthält nur einen Punkt")},
         {},
         {},
         true},
        {"a track alone gives its ends and where it turns; waypoints do not count",
         gpx(point("wpt", "51", "9", named("Foto")) + QStringLiteral("<trk><trkseg>") +
             trkpt("49.966667", "8.633333") + trkpt("50.043333", "8.816667") +
             trkpt("50.12", "9.0") + QStringLiteral("</trkseg><trkseg>") +
             trkpt("50.201667", "8.766667") + trkpt("50.283333", "8.533333") +
             QStringLiteral("</trkseg></trk>")),
         {EGELSBACH, place("Punkt 5007 0900", "5007", "0900"), ANSPACH},
         {0, 1},
         {QStringLiteral("Die Datei \"t.gpx\" enthält keine Route, aber einen Track mit 5 "
                         "Punkten. Die Route führt von seinem ersten zu seinem letzten Punkt "
                         "über den Punkt, an dem er am weitesten von der geraden Linie "
                         "abweicht.")}},
        {"an empty first route leaves the second",
         gpx(QStringLiteral("<rte><name>leer</name></rte><rte><name>zwei</name>") + TO_EGELSBACH +
             TO_ANSPACH + QStringLiteral("</rte><rte>") + TO_ANSPACH + QStringLiteral("</rte>")),
         {EGELSBACH, ANSPACH},
         {1},
         {QStringLiteral("Die Datei \"t.gpx\" enthält 3 Routen; geladen wurde die 2. (\"zwei\"), "
                         "die erste mit Punkten.")}},
        {"nothing to make a route of",
         gpx(QStringLiteral("<rte/><trk><trkseg/></trk>")),
         {QStringLiteral("Die Datei \"t.gpx\" enthält keine Route, keinen Track und keine "
                         "Wegpunkte.")},
         {},
         {},
         true},
        {"deeply nested text in a name",
         gpx(rte(rtept("50", "8",
                       QStringLiteral("<name>") + nested(100000, "x") + QStringLiteral("</name>")) +
                 TO_EGELSBACH)),
         {QStringLiteral("Die Datei \"t.gpx\" ist keine lesbare GPX-Datei")},
         {},
         {},
         true},
        {"deeply nested extensions",
         gpx(QStringLiteral("<extensions>") + nested(100000, "") + QStringLiteral("</extensions>") +
             rte(TO_EGELSBACH + TO_ANSPACH)),
         {QStringLiteral("Die Datei \"t.gpx\" ist keine lesbare GPX-Datei")},
         {},
         {},
         true},
        {"text of a few nested elements belongs to the name",
         gpx(rte(rtept("50.5", "9.5", QStringLiteral("<name>Wie<b>s<i>e</i></b></name>")) +
                 TO_EGELSBACH)),
         {place("Wiese", "5030", "0930"), EGELSBACH},
         {},
         {}},
        {"junk after the end",
         gpx(rte(TO_EGELSBACH + TO_ANSPACH)) + "junk",
         {QStringLiteral("Die Datei \"t.gpx\" ist keine lesbare GPX-Datei")},
         {},
         {},
         true},
        {"a second root",
         gpx(rte(TO_EGELSBACH + TO_ANSPACH)) + "<gpx/>",
         {QStringLiteral("Die Datei \"t.gpx\" ist keine lesbare GPX-Datei")},
         {},
         {},
         true},
        {"a root of another namespace",
         (QStringLiteral("<gpx xmlns=\"urn:example:other\">") + rte(TO_EGELSBACH + TO_ANSPACH) +
          QStringLiteral("</gpx>"))
             .toUtf8(),
         {QStringLiteral("Die Datei \"t.gpx\" ist keine lesbare GPX-Datei")},
         {},
         {},
         true},
        {"GPX 1.0 and route elements of other namespaces",
         (QStringLiteral("<gpx xmlns=\"http://www.topografix.com/GPX/1/0\" "
                         "xmlns:o=\"urn:example:other\" version=\"1.0\"><o:rte>") +
          TO_ANSPACH + TO_ANSPACH + QStringLiteral("</o:rte>") + rte(TO_EGELSBACH + TO_ANSPACH) +
          QStringLiteral("</gpx>"))
             .toUtf8(),
         {EGELSBACH, ANSPACH},
         {1},
         {}},
        {"letters Windows-1252 lacks lose their accent or become \"?\" and are named",
         gpx(rte(rtept("50.5", "9.5", named("šđčćž")) +
                 rtept("50.6", "9.5", named("Flug \U0001F6E9 platz")) +
                 rtept("50.7", "9.5", named("Zwanzig Zeichen lang čć")) + TO_EGELSBACH)),
         {place("š???ž", "5030", "0930"), place("Flug ? platz", "5036", "0930"),
          place("Zwanzig Zeichen lang", "5042", "0930"), EGELSBACH},
         {},
         {QStringLiteral("In den Namen \"šđčćž\" (übernommen als \"š???ž\"), \"Flug \U0001F6E9 "
                         "platz\" (übernommen als \"Flug ? platz\") stehen Zeichen, die "
                         "Windows-1252 nicht kennt; sie wurden durch \"?\" ersetzt.")}},
        {"the landing words of other programs",
         gpx(rte(TO_EGELSBACH + rtept("50.5", "9.5", QStringLiteral("<type>Turnpoint</type>")) +
                 rtept("50.6", "9.5", QStringLiteral("<type>Landing</type>")) +
                 rtept("50.7", "9.5", QStringLiteral("<type>Flyover</type>")))),
         {},
         {0, 1, 0},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const common::FileLoad<routefiles::RouteFile> loaded = load(c.text);
        if (c.refused) {
            EXPECT_FALSE(loaded.ok);
            EXPECT_TRUE(loaded.message.startsWith(c.points.first()))
                << loaded.message.toStdString();
            continue;
        }
        ASSERT_TRUE(loaded.ok) << loaded.message.toStdString();
        for (int i = 0; i < int(c.points.size()); ++i) {
            EXPECT_EQ(loaded.value.routePointText[i + 1], c.points[i]) << "point " << i + 1;
        }
        if (!c.points.isEmpty() && c.points.size() < 7) {
            EXPECT_EQ(loaded.value.routePointText[int(c.points.size()) + 1], QString());
        }
        for (int i = 0; i < int(c.landings.size()); ++i) {
            EXPECT_EQ(loaded.value.landingFlags[i + 1], c.landings[std::size_t(i)])
                << "Ziel" << i + 1;
        }
        for (const QString& part : c.messageParts) {
            EXPECT_TRUE(loaded.message.contains(part)) << loaded.message.toStdString();
        }
        if (c.messageParts.isEmpty()) {
            EXPECT_EQ(loaded.message, QString());
        }
    }
}

TEST(GpxImport, ATrackKeepsAtMostFiveTurnsAndNoneUnderAKilometre) {
    const auto track = [](std::initializer_list<std::pair<double, double>> points) {
        std::vector<routefiles::GpxPoint> result;
        for (const auto& [latitude, longitude] : points) {
            routefiles::GpxPoint p;
            p.latitude = latitude;
            p.longitude = longitude;
            result.push_back(p);
        }
        return result;
    };
    using Positions = std::vector<std::size_t>;
    // 0.01 degrees east are 0.7 km here, 0.02 degrees 1.4 km.
    EXPECT_EQ(routefiles::turningPoints(track({{50, 8}, {50.1, 8.01}, {50.2, 8}})),
              (Positions{0, 2}));
    EXPECT_EQ(routefiles::turningPoints(track({{50, 8}, {50.1, 8.02}, {50.2, 8}})),
              (Positions{0, 1, 2}));
    // A zigzag of sixteen teeth keeps its ends and five points between.
    std::vector<routefiles::GpxPoint> zigzag;
    for (int i = 0; i <= 32; ++i) {
        zigzag.push_back(track({{50 + i * 0.05, i % 2 == 1 ? 8.2 : 8.0}}).front());
    }
    const Positions kept = routefiles::turningPoints(zigzag);
    ASSERT_EQ(kept.size(), 7u);
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), 32u);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
}

// Files other programs wrote, as they wrote them (foreign/NOTICE).
TEST(GpxImport, FilesOfOtherProgramsGiveARouteOrSayWhyNot) {
    const struct {
        const char* file;
        QStringList points;  // or the start of the refusal when empty
        QString message;
    } cases[] = {
        {"all-fields.gpx",
         {place("example name r", "1000", "2000"), place("Punkt 1100 2100", "1100", "2100"),
          place("Punkt 1200 2200", "1200", "2200")},
         QStringLiteral("Die Datei \"all-fields.gpx\" enthält 2 Routen; geladen wurde die erste "
                        "(\"example name\").")},
        {"track-only.gpx",
         {place("Punkt 4820 0857", "4820", "0857"), place("Punkt 4819 0858", "4819", "0858")},
         QStringLiteral("Die Datei \"track-only.gpx\" enthält keine Route, aber einen Track mit "
                        "169 Punkten. Die Route führt von seinem ersten zu seinem letzten Punkt "
                        "ohne Wendepunkt dazwischen.")},
        {"two-routes-one-minute.gpx",
         {},
         QStringLiteral("Die Punkte der Datei \"two-routes-one-minute.gpx\" liegen alle in "
                        "derselben Bogenminute;")},
        {"tracks-one-minute.gpx",
         {},
         QStringLiteral("Die Punkte der Datei \"tracks-one-minute.gpx\" liegen alle in "
                        "derselben Bogenminute;")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const common::FileLoad<routefiles::RouteFile> loaded = routefiles::readGpxRoute(
            QStringLiteral(ZIRKAVO_SOURCE_DIR "/tests/routefiles/foreign/") +
                QString::fromLatin1(c.file),
            lists());
        if (c.points.isEmpty()) {
            EXPECT_FALSE(loaded.ok);
            EXPECT_TRUE(loaded.message.startsWith(c.message)) << loaded.message.toStdString();
            continue;
        }
        ASSERT_TRUE(loaded.ok) << loaded.message.toStdString();
        for (int i = 0; i < int(c.points.size()); ++i) {
            EXPECT_EQ(loaded.value.routePointText[i + 1], c.points[i]) << "point " << i + 1;
        }
        EXPECT_EQ(loaded.value.routePointText[int(c.points.size()) + 1], QString());
        EXPECT_EQ(loaded.message, c.message);
    }
}

}  // namespace
