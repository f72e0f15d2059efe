/*
 * Checks the reading of OpenAir text from the smallest piece to the whole file. Single limits and
 * coordinates come first, then lists of lines held in the source, then files on disk with their
 * encodings and line ends. A faulty airspace costs only itself and leaves a message with line and
 * reason, while a file that yields no airspace at all is refused. Outlines are checked by
 * geometry, by distance from the centre and by the side an arc lies on, so the number of points on
 * a curve stays free.
 */
#include "airspace/openair_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "airspace/airspace_geometry.h"
#include "support/temp_directory.h"

namespace {

using airspace::GeoPoint;
using airspace::Limit;
using airspace::LimitReference;

// Empty parts are kept by split, so entry i is line i + 1 of the text and the line numbers in the
// messages can be counted off in the literals.
QStringList linesOf(const char* text) {
    return QString::fromUtf8(text).split(QLatin1Char('\n'));
}

TEST(OpenAirLimits, EveryFormOfAFileIsUnderstood) {
    // A number without a unit is feet above mean sea level, except that 0 means the ground. "GND"
    // alone is the ground itself, but after a height it is the reference: 300 m GND is 300 /
    // 0.3048 = 984.252 ft above ground, shown rounded as 984. A flight level counts in hundreds of
    // feet, so FL65 is 6500. UNL carries 0 feet, so its reference has to be looked at before its
    // height.
    const struct {
        const char* text;
        LimitReference reference;
        double feet;
        const char* shown;
    } cases[] = {
        {"GND", LimitReference::Ground, 0, "GND"},
        {"SFC", LimitReference::Ground, 0, "GND"},
        {"0", LimitReference::Ground, 0, "GND"},
        {"2500ft MSL", LimitReference::MeanSeaLevel, 2500, "2500 ft MSL"},
        {"2500 ft AMSL", LimitReference::MeanSeaLevel, 2500, "2500 ft MSL"},
        {"3500", LimitReference::MeanSeaLevel, 3500, "3500 ft MSL"},
        {"1000m", LimitReference::MeanSeaLevel, 3280.84, "3281 ft MSL"},
        {"1500 ft AGL", LimitReference::AboveGround, 1500, "1500 ft AGL"},
        {"1500ASFC", LimitReference::AboveGround, 1500, "1500 ft AGL"},
        {"300 m GND", LimitReference::AboveGround, 984.252, "984 ft AGL"},
        {"FL65", LimitReference::FlightLevel, 6500, "FL 65"},
        {"fl 100", LimitReference::FlightLevel, 10000, "FL 100"},
        {"UNL", LimitReference::Unlimited, 0, "UNL"},
        {"UNLIM", LimitReference::Unlimited, 0, "UNL"},
    };
    for (const auto& c : cases) {
        const std::optional<Limit> limit = airspace::parseLimit(QString::fromUtf8(c.text));
        ASSERT_TRUE(limit) << c.text;
        EXPECT_EQ(limit->reference, c.reference) << c.text;
        EXPECT_NEAR(limit->feet, c.feet, 0.01) << c.text;
        EXPECT_EQ(airspace::limitText(*limit), QString::fromUtf8(c.shown)) << c.text;
    }
    // Refused rather than guessed: no text, a word, a level without a number or with too large a
    // one, an unknown unit, a negative height and one beyond the accepted range.
    for (const char* bad : {"", "hoch", "FL", "FL1000", "2500 yards", "-500 ft", "999999 ft"}) {
        EXPECT_FALSE(airspace::parseLimit(QString::fromUtf8(bad))) << bad;
    }
}

TEST(OpenAirCoordinates, SecondsAndDecimalMinutesWithOrWithoutBlank) {
    // The first four are one point in different spellings: 52 minutes 12 seconds and 52.2 minutes
    // both give 52.2 / 60 = 0.87 degrees. South and west turn the sign. The tolerance of 1e-6
    // degrees is about 11 cm of latitude.
    const struct {
        const char* text;
        double latitude;
        double longitude;
    } cases[] = {
        {"50:52:12 N 007:08:30 E", 50.87, 7.141667}, {"50:52:12N 007:08:30E", 50.87, 7.141667},
        {"50:52.200 N 7:08.500 E", 50.87, 7.141667}, {"50:52:12.0N, 007:08:30.0E", 50.87, 7.141667},
        {"33:30:00 S 070:45:00 W", -33.5, -70.75},
    };
    for (const auto& c : cases) {
        const std::optional<GeoPoint> point = airspace::parseCoordinate(QString::fromUtf8(c.text));
        ASSERT_TRUE(point) << c.text;
        EXPECT_NEAR(point->latitude, c.latitude, 1e-6) << c.text;
        EXPECT_NEAR(point->longitude, c.longitude, 1e-6) << c.text;
    }
    // Degrees past 90 or 180 are refused, and so are minutes or seconds of 60, which must not
    // carry over. Decimal minutes leave no room for seconds, and degrees alone are not enough.
    for (const char* bad : {"91:00:00 N 007:00:00 E", "50:00:00 N 181:00:00 E",
                            "50:60:00 N 007:00:00 E", "50:10:60 N 007:00:00 E",
                            "50:10.5:10 N 007:00:00 E", "50:10:00 X 007:00:00 E", "50 N 7 E"}) {
        EXPECT_FALSE(airspace::parseCoordinate(QString::fromUtf8(bad))) << bad;
    }
}

// Two airspaces that read, and one of each fault between them.
constexpr const char* MIXED = R"(* Testdatei
AC D
AN CTR Musterstadt
AY CTR
AF 118.750
AG Musterstadt Turm
AL GND
AH 2500ft MSL
AT 50:30:00 N 007:00:00 E
SP 0,1,0,0,255
DP 50:20:00 N 007:00:00 E
DP 50:20:00 N 007:20:00 E  * inline comment
DP 50:40:00 N 007:20:00 E
XX something new
DP 50:40:00 N 007:00:00 E
AC R
AN Kreis ohne Mitte
AL GND
AH FL100
DC 5
AC Q
AN Zahlenfehler
AL GND
AH FL100
V X=50:30:00 N 007:00:00 E
DC fünf
AC C
AN Bogen ohne Mitte
AL FL65
AH FL100
DA 5,0,90
AC D
AN Ausserhalb
AL GND
AH 2500
DP 95:00:00 N 007:00:00 E
DP 50:00:00 N 007:00:00 E
DP 50:00:00 N 008:00:00 E
AC TMZ
AN Hoehe unklar
AL GND
AH hoch
V X=50:30:00 N 007:00:00 E
DC 3
AC RMZ
AN RMZ Kreis
AL GND
AH 5000 ft MSL
V X=50:30:00 N 007:00:00 E
DC 3
)";

TEST(OpenAirReader, BrokenAirspacesAreNamedWithLineAndReasonTheRestIsKept) {
    const airspace::OpenAirFile file =
        airspace::readOpenAir(linesOf(MIXED), QStringLiteral("t.txt"));
    // Fatal, because both entries are indexed below.
    ASSERT_EQ(file.airspaces.size(), 2);
    const airspace::Airspace& ctr = file.airspaces[0];
    EXPECT_EQ(ctr.airspaceClass, QStringLiteral("D"));
    EXPECT_EQ(ctr.name, QStringLiteral("CTR Musterstadt"));
    EXPECT_EQ(ctr.type, QStringLiteral("CTR"));
    EXPECT_EQ(ctr.frequency, QStringLiteral("118.750"));
    EXPECT_EQ(ctr.station, QStringLiteral("Musterstadt Turm"));
    EXPECT_EQ(ctr.line, 2);
    // The unclosed polygon is closed: four points, none repeated.
    EXPECT_EQ(ctr.outline.size(), 4);
    // The southern edge comes from the DP lines at 50:20. The AT line at 50:30 adds no point to
    // the outline, and the unknown XX line is passed over without an entry in the skipped list.
    EXPECT_NEAR(ctr.box.south, 50 + 20.0 / 60, 1e-9);
    EXPECT_NEAR(ctr.box.east, 7 + 20.0 / 60, 1e-9);
    EXPECT_EQ(file.airspaces[1].name, QStringLiteral("RMZ Kreis"));

    const QStringList expected = {
        QStringLiteral("Zeile 20: Kreis ohne Mittelpunkt (V X=) (Kreis ohne Mitte)"),
        QStringLiteral("Zeile 26: Radius \"fünf\" ist keine Zahl von 0 bis 300 NM (Zahlenfehler)"),
        QStringLiteral("Zeile 31: Bogen ohne Mittelpunkt (V X=) (Bogen ohne Mitte)"),
        QStringLiteral("Zeile 36: Punkt \"95:00:00 N 007:00:00 E\" nicht verstanden (Ausserhalb)"),
        QStringLiteral("Zeile 42: Höhe \"hoch\" nicht verstanden (Hoehe unklar)"),
    };
    EXPECT_EQ(file.skipped, expected);
}

TEST(OpenAirReader, ArcsAndCirclesLieOnTheirRadiusWithin50Metres) {
    const airspace::OpenAirFile file = airspace::readOpenAir(linesOf(R"(AC R
AN Kreis
AL GND
AH FL100
V X=50:30:00 N 007:00:00 E
DC 10
AC Q
AN Bogen
AL GND
AH FL100
V X=50:30:00 N 007:00:00 E
V D=-
DA 2.5,270,90
DB 50:32:00 N 007:00:00 E,50:28:00 N 007:00:00 E
)"));
    ASSERT_EQ(file.airspaces.size(), 2) << file.skipped.join(QLatin1Char('\n')).toStdString();
    const GeoPoint centre{50.5, 7.0};
    // DC gives nautical miles, so the radius is 18520 m. For the middle of an edge to stay within
    // 50 m of the curve, an edge may span about 8.4 degrees at most, which takes some 43 points
    // for the full circle.
    const double radius = 10 * airspace::METRES_PER_NAUTICAL_MILE;
    const QList<GeoPoint>& circle = file.airspaces[0].outline;
    // The index of the next point wraps round, as the edge from the last point back to the first
    // belongs to the outline too.
    for (qsizetype i = 0; i < circle.size(); ++i) {
        EXPECT_NEAR(airspace::polarOf(centre, circle[i]).distanceMetres, radius, 5);
        // The middle of each edge is the point farthest inside the curve.
        const GeoPoint& next = circle[(i + 1) % circle.size()];
        const GeoPoint middle{(circle[i].latitude + next.latitude) / 2,
                              (circle[i].longitude + next.longitude) / 2};
        EXPECT_LT(radius - airspace::polarOf(centre, middle).distanceMetres, 50);
    }
    // Counter-clockwise from 270 over the south to 90, then, still
    // counter-clockwise, from the north point over the west to the south.
    const QList<GeoPoint>& arc = file.airspaces[1].outline;
    // The first point of the DB line marks where the second arc begins. If it is not found,
    // indexOf gives -1, and the check below stops the test before the list is cut there.
    const qsizetype firstArc = arc.indexOf(GeoPoint{50.5 + 2.0 / 60, 7.0});
    ASSERT_GT(firstArc, 2);
    for (const GeoPoint& point : arc.mid(0, firstArc)) {
        EXPECT_LE(point.latitude, 50.5 + 1e-9);
    }
    for (const GeoPoint& point : arc.mid(firstArc)) {
        EXPECT_LE(point.longitude, 7.0 + 1e-9);
    }
}

class OpenAirFileTest : public support::TempDirectoryTest {};

TEST_F(OpenAirFileTest, Windows1252AndUtf8WithAnyLineEnds) {
    // The byte F6 is ö in Windows-1252, but followed by "ln" it is not valid UTF-8, so the two
    // encodings can be told apart. Lines end with a bare CR here.
    const QByteArray body =
        "AN K\xf6ln\rAL GND\rAH 2500ft MSL\rDP 50:00:00N 007:00:00E\r"
        "DP 50:10:00N 007:00:00E\rDP 50:10:00N 007:10:00E\r";
    writeBytes(QStringLiteral("cp1252.txt"), QByteArray("AC D\r") + body);
    // The same text with ö as the two bytes C3 B6 and with CR LF. The replacing works on a copy,
    // as it changes the array in place.
    writeBytes(QStringLiteral("utf8.txt"),
               QByteArray("AC D\r\n") +
                   QByteArray(body).replace("\xf6", "\xc3\xb6").replace("\r", "\r\n"));
    for (const char* name : {"cp1252.txt", "utf8.txt"}) {
        const auto read = airspace::readOpenAirFile(path(QString::fromUtf8(name)));
        ASSERT_TRUE(read.ok) << name << read.message.toStdString();
        ASSERT_EQ(read.value.airspaces.size(), 1) << name;
        EXPECT_EQ(read.value.airspaces[0].name, QStringLiteral("Köln")) << name;
        EXPECT_EQ(read.value.airspaces[0].outline.size(), 3) << name;
    }
}

TEST_F(OpenAirFileTest, AFileWithoutAReadableAirspaceIsRefusedByName) {
    writeBytes(QStringLiteral("leer.txt"), "* nur Kommentar\r\nAC D\r\nAN Halb\r\nAL GND\r\n");
    const auto read = airspace::readOpenAirFile(path(QStringLiteral("leer.txt")));
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(
        read.message.contains(QStringLiteral("\"leer.txt\" enthält keinen lesbaren Luftraum")))
        << read.message.toStdString();
    EXPECT_TRUE(read.message.contains(QStringLiteral("Zeile 2: Obergrenze (AH) fehlt (Halb)")))
        << read.message.toStdString();
}

// Files another program's tests read, as they are (foreign/NOTICE): the
// lines of version 2 among unknown ones, and arcs between two points
// turning either way.
QString foreign(const char* name) {
    return QStringLiteral(ZIRKAVO_SOURCE_DIR "/tests/airspace/foreign/") + QString::fromUtf8(name);
}

TEST(OpenAirForeignFiles, AnotherParsersTestFilesAreReadWhole) {
    const auto v2 = airspace::readOpenAirFile(foreign("version-2-commands.txt"));
    ASSERT_TRUE(v2.ok) << v2.message.toStdString();
    EXPECT_TRUE(v2.understood) << v2.message.toStdString();
    // Fatal, as entries up to index 7 are read below.
    ASSERT_EQ(v2.value.airspaces.size(), 8);
    for (const airspace::Airspace& space : v2.value.airspaces) {
        EXPECT_EQ(space.airspaceClass, QStringLiteral("D"));
        EXPECT_EQ(space.type, QStringLiteral("TMA"));
        EXPECT_EQ(space.name, QStringLiteral("TMA Todendorf-Putlos"));
        EXPECT_EQ(space.lower, (Limit{LimitReference::Ground, 0}));
        EXPECT_EQ(space.upper, (Limit{LimitReference::MeanSeaLevel, 40000}));
        // Closed by repeating the first point, which is kept once.
        EXPECT_EQ(space.outline.size(), 3);
    }
    EXPECT_TRUE(v2.value.airspaces[0].frequency.isEmpty());
    EXPECT_EQ(v2.value.airspaces[2].station, QStringLiteral("Ground Station Name"));
    EXPECT_EQ(v2.value.airspaces[7].frequency, QStringLiteral("123.505"));
    EXPECT_EQ(v2.value.airspaces[7].station, QStringLiteral("Todendorf Information"));

    const auto nice = airspace::readOpenAirFile(foreign("arc-cw-ccw.txt"));
    ASSERT_TRUE(nice.ok) << nice.message.toStdString();
    ASSERT_EQ(nice.value.airspaces.size(), 1);
    const airspace::Airspace& tma = nice.value.airspaces[0];
    EXPECT_EQ(tma.name, QStringLiteral("TMA NICE partie 3"));
    EXPECT_EQ(tma.lower, (Limit{LimitReference::MeanSeaLevel, 2500}));
    EXPECT_EQ(tma.upper, (Limit{LimitReference::FlightLevel, 19500}));
    // A clockwise arc and a counter-clockwise one, both bulging east away
    // from their centres at 7°15' and 7°13' E: either taken the wrong way
    // round would swing west past its centre. The box is the points'.
    EXPECT_GT(tma.outline.size(), 20);
    // The tolerance is far below a metre, so the west, south and east edges must be corner points
    // of the file itself, 7°46'03", 43°04'57" and 8°24'29". An arc swung the wrong way would push
    // the box past them.
    EXPECT_NEAR(tma.box.west, 7 + 46.0 / 60 + 3.0 / 3600, 1e-9);
    EXPECT_NEAR(tma.box.south, 43 + 4.0 / 60 + 57.0 / 3600, 1e-9);
    EXPECT_NEAR(tma.box.east, 8 + 24.0 / 60 + 29.0 / 3600, 1e-9);
}

}  // namespace
