/*
 * Checks how the values of a CUP waypoint turn into the fixed text forms of an airfield record.
 * The converters for single values come first, then a whole record built from one waypoint, then a
 * name sent into a record and back out. A value that a stored form cannot hold gives an empty
 * result instead of a shortened or wrong one, and for coordinates this refuses the whole airfield.
 */
#include "exchange/source_airfield.h"

#include <gtest/gtest.h>

namespace {

// The heading is rounded to tens and taken modulo 18, so both ends of a runway give one code: 144
// gives 14, 324 gives 32 and then 14. Fives round up: 175 becomes 18 and 355 becomes 36, both 00,
// while 354 becomes 35 and then 17.
TEST(StoredForms, RunwayHeadingGivesTheLowerNumberOfItsPair) {
    const std::pair<int, const char*> cases[] = {
        {80, "08"},  {260, "08"}, {180, "00"}, {360, "00"}, {0, "00"},   {10, "01"},
        {144, "14"}, {324, "14"}, {94, "09"},  {175, "00"}, {355, "00"}, {354, "17"},
    };
    for (const auto& [degrees, code] : cases) {
        EXPECT_EQ(exchange::runwayCodeOfHeading(degrees), QString::fromLatin1(code)) << degrees;
    }
    // The way back multiplies by ten, with 00 read as 180. Codes run from 00 to 17; 18 and 45 are
    // numbers but out of range, and give no heading.
    EXPECT_EQ(exchange::headingOfRunwayCode(QStringLiteral("08")), 80);
    EXPECT_EQ(exchange::headingOfRunwayCode(QStringLiteral("00")), 180);
    EXPECT_FALSE(exchange::headingOfRunwayCode(QStringLiteral("xx")));
    EXPECT_FALSE(exchange::headingOfRunwayCode(QStringLiteral("18")));
    EXPECT_EQ(exchange::headingOfRunwayCode(QStringLiteral("17")), 170);
    EXPECT_FALSE(exchange::headingOfRunwayCode(QStringLiteral("45")));
}

TEST(StoredForms, FrequencyLengthElevationAndCoordinates) {
    // Kilohertz become three digits, the comma substitute and three more with their zeros kept, as
    // in 118005. Zero means no frequency and gives an empty text.
    EXPECT_EQ(exchange::storedFrequency(122875), QStringLiteral("122\u00ce875"));
    EXPECT_EQ(exchange::storedFrequency(118005), QStringLiteral("118\u00ce005"));
    EXPECT_EQ(exchange::storedFrequency(0), QString());

    // Rounded to whole metres within four digits: 0.2 rounds to zero, which is no length, and
    // 10000 has a digit too many; both give an empty text.
    EXPECT_EQ(exchange::storedRunwayLength(1129.6), QStringLiteral("1130"));
    EXPECT_EQ(exchange::storedRunwayLength(0.2), QString());
    EXPECT_EQ(exchange::storedRunwayLength(10000), QString());

    // A blank stands before a height of up to three digits, where a minus sign would be; 1234
    // needs all four columns. Zero is a real height here, while 10000 does not fit.
    const std::pair<double, const char*> elevations[] = {
        {450, " 450"}, {1234, "1234"}, {-20, "-20"}, {160.02, " 160"}, {0, " 0"}, {10000, ""},
    };
    for (const auto& [metres, stored] : elevations) {
        EXPECT_EQ(exchange::storedElevation(metres), QString::fromLatin1(stored)) << metres;
    }

    // Minutes are rounded to whole ones, halves up: 41.4 gives 41, 12.5 gives 13.
    EXPECT_EQ(exchange::storedCoordinates(50 + 41.4 / 60, 8 + 12.5 / 60),
              QStringLiteral("5041N 0813E"));
    // 59.6 minutes round into the next degree.
    EXPECT_EQ(exchange::storedCoordinates(49 + 59.6 / 60, 7.0), QStringLiteral("5000N 0700E"));
    // The form writes N and E with two digits of degrees, so south, west and 120 degrees east have
    // no stored form.
    EXPECT_FALSE(exchange::storedCoordinates(-12.0, 8.0));
    EXPECT_FALSE(exchange::storedCoordinates(50.0, -0.5));
    EXPECT_FALSE(exchange::storedCoordinates(50.0, 120.0));
}

TEST(CupAirfield, BecomesARecordInItsStoredForms) {
    exchange::CupWaypoint point;
    point.line = 7;
    // Longer than the name field, which keeps the first 20 characters.
    point.name = QStringLiteral("Mosbach-Lohrbach Sonderlandeplatz");
    point.code = QStringLiteral("EDGM");
    point.latitude = 49 + 23.9 / 60;
    point.longitude = 9 + 7.6 / 60;
    // 1040 feet are 316.99 metres, stored as 317.
    point.elevationMetres = 1040 * exchange::METRES_PER_FOOT;
    point.style = exchange::STYLE_GRASS_AIRFIELD;
    point.runwayHeading = 330;
    point.runwayLengthMetres = 765;
    point.frequencyKHz = 122705;
    point.description = QStringLiteral("PPR, Tel. 06261 1234");

    const std::optional<exchange::SourceAirfield> source =
        exchange::sourceAirfieldOfCup(point, QStringLiteral("plätze.cup"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->line, 7);
    const QString& record = source->newRecord;
    ASSERT_EQ(record.size(), airfields::RECORD_LENGTH);
    EXPECT_EQ(airfields::name(record), QStringLiteral("Mosbach-Lohrbach Son"));
    EXPECT_EQ(airfields::coordinatesText(record), QStringLiteral("4924N 0908E"));
    EXPECT_EQ(airfields::frequencyField(record), QStringLiteral("122\u00ce705"));
    EXPECT_EQ(airfields::surfaceCode(record), QStringLiteral("1"));
    EXPECT_EQ(airfields::runwayDirectionCode(record), QStringLiteral("15"));
    EXPECT_EQ(airfields::approvalDigit(record), QStringLiteral(" "));
    EXPECT_EQ(airfields::gaforZoneCode(record), QStringLiteral("??"));
    // The file name goes in front of the description, so the origin of a record stays visible.
    EXPECT_EQ(airfields::remarksDisplayText(record),
              QStringLiteral("Quelle: plätze.cup PPR, Tel. 06261 1234"));
    EXPECT_EQ(airfields::runwayLengthField(record), QStringLiteral("765 "));
    EXPECT_EQ(airfields::elevationField(record), QStringLiteral(" 317"));
    EXPECT_EQ(airfields::locationIndicator(record), QStringLiteral("EDGM"));
    EXPECT_EQ(record.mid(252, 16), airfields::DEFAULT_TAIL.left(16));

    point.style = exchange::STYLE_GLIDING_AIRFIELD;
    // A code is four capitals as written: an abbreviation in lower case
    // is never made into one.
    for (const QString& code : {QStringLiteral("MOSB1"), QStringLiteral("kars"),
                                QStringLiteral("edgm"), QStringLiteral("EDG")}) {
        point.code = code;
        const auto glider = exchange::sourceAirfieldOfCup(point, QStringLiteral("x.cup"));
        ASSERT_TRUE(glider);
        EXPECT_EQ(airfields::approvalDigit(glider->newRecord), QStringLiteral("2"));
        EXPECT_EQ(airfields::surfaceCode(glider->newRecord), QStringLiteral("0"));
        EXPECT_EQ(airfields::locationIndicator(glider->newRecord), QStringLiteral("????"))
            << code.toStdString() << " is no ICAO code";
        // A missing code is empty in the source but question marks in the record.
        EXPECT_TRUE(glider->indicator.isEmpty());
    }

    // West of Greenwich there are no stored coordinates, so no airfield is made at all.
    point.longitude = -1;
    EXPECT_FALSE(exchange::sourceAirfieldOfCup(point, QStringLiteral("x.cup")));
}

// A comma of a name is kept as the comma substitute and goes out as a comma
// again, for airfields and own places alike.
TEST(CupAirfield, ACommaOfANameComesBackFromItsCupFile) {
    exchange::CupWaypoint point;
    point.name = QStringLiteral("Wiese, Süd");
    // 50.1 and 8.2 degrees are 50 degrees 6 minutes and 8 degrees 12 minutes, the 5006N 0812E of
    // the place below.
    point.latitude = 50.1;
    point.longitude = 8.2;
    point.style = exchange::STYLE_GRASS_AIRFIELD;
    const auto source = exchange::sourceAirfieldOfCup(point, QStringLiteral("x.cup"));
    ASSERT_TRUE(source);
    EXPECT_EQ(airfields::name(source->newRecord).trimmed(), QStringLiteral("Wiese\u00ce Süd"));
    const auto airfield = exchange::cupWaypointOfRecord(source->newRecord);
    ASSERT_TRUE(airfield);
    EXPECT_EQ(airfield->name, point.name);

    // The airfield style does not matter here: the same point also makes a place, its name padded
    // with blanks ahead of the coordinates.
    const std::optional<QString> place = exchange::placeOfCup(point);
    ASSERT_TRUE(place);
    EXPECT_EQ(*place, QStringLiteral("Wiese\u00ce Süd           5006N 0812E"));
    const auto waypoint = exchange::cupWaypointOfPlace(*place);
    ASSERT_TRUE(waypoint);
    EXPECT_EQ(waypoint->name, point.name);
}

}  // namespace
