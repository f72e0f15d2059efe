#include "exchange/airfield_merge.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <optional>

#include "airfields/airfield_file.h"
#include "airfields/place_file.h"
#include "common/file_backup.h"
#include "common/geo.h"
#include "exchange/data_merge.h"
#include "support/temp_directory.h"

namespace {

using airfields::AirfieldRecord;
using airfields::replaceField;
using exchange::CupWaypoint;

struct Fields {
    const char* name;
    const char* coordinates;
    const char* indicator = "????";
    const char* frequency = "???\xC3\x8E???";
    const char* surface = "0";
    const char* direction = "xx";
    const char* approval = " ";
    const char* length = "    ";
    const char* elevation = "    ";
};

AirfieldRecord record(const Fields& f) {
    AirfieldRecord r = airfields::NEW_RECORD;
    r = replaceField(r, airfields::NAME_FIELD, QString::fromUtf8(f.name));
    r = replaceField(r, airfields::COORDINATES_FIELD, QString::fromLatin1(f.coordinates));
    r = replaceField(r, airfields::LOCATION_INDICATOR_FIELD, QString::fromLatin1(f.indicator));
    r = replaceField(r, airfields::FREQUENCY_FIELD, QString::fromUtf8(f.frequency));
    r = replaceField(r, airfields::SURFACE_FIELD, QString::fromLatin1(f.surface));
    r = replaceField(r, airfields::RUNWAY_DIRECTION_FIELD, QString::fromLatin1(f.direction));
    r = replaceField(r, airfields::APPROVAL_FIELD, QString::fromLatin1(f.approval));
    r = replaceField(r, airfields::RUNWAY_LENGTH_FIELD, QString::fromLatin1(f.length));
    return replaceField(r, airfields::ELEVATION_FIELD, QString::fromLatin1(f.elevation));
}

CupWaypoint waypoint(const char* name, const char* code, double latitude, double longitude,
                     int style) {
    CupWaypoint point;
    point.name = QString::fromUtf8(name);
    point.code = QString::fromLatin1(code);
    point.latitude = latitude;
    point.longitude = longitude;
    point.style = style;
    return point;
}

// The pilot's database: what it knows, it keeps.
QStringList fixtureDatabase() {
    QStringList list = {
        // Known frequency and approval (the pilot's own entry), no runway.
        record({.name = "Egelsbach",
                .coordinates = "4958N 0838E",
                .indicator = "EDFE",
                .frequency = "129\xC3\x8E"
                             "450",
                .approval = "1"}),
        // Knows nothing but its name and place, no code.
        record({.name = "Reinheim", .coordinates = "4950N 0851E"}),
        // Another name than the source gives it; "----": it has no code.
        record({.name = "Michelstadt", .coordinates = "4941N 0858E", .indicator = "----"}),
        // Complete already.
        record({.name = "Anspach",
                .coordinates = "5017N 0832E",
                .indicator = "EDFA",
                .frequency = "118\xC3\x8E"
                             "200",
                .surface = "1",
                .direction = "06",
                .approval = "7",
                .length = "600",
                .elevation = " 336"}),
    };
    airfields::sortRecords(list);
    return list;
}

// A club's file: the same fields under other names, places and namesakes.
exchange::CupFile fixtureFile() {
    exchange::CupFile file;
    CupWaypoint egelsbach = waypoint("Frankfurt-Egelsbach", "EDFE", 49.96, 8.643, 4);
    egelsbach.frequencyKHz = 122500;
    egelsbach.runwayHeading = 260;
    egelsbach.runwayLengthMetres = 1400;
    egelsbach.elevationMetres = 118.4;
    // 1.3 km from the record, by name.
    CupWaypoint reinheim = waypoint("REINHEIM", "", 49.845, 8.845, 2);
    reinheim.frequencyKHz = 122875;
    reinheim.runwayHeading = 180;
    reinheim.runwayLengthMetres = 600;
    reinheim.elevationMetres = 160;
    // 0.8 km from Michelstadt, by place.
    CupWaypoint vielbrunn = waypoint("Michelstadt-Vielbrunn", "", 49.69, 8.97, 5);
    vielbrunn.frequencyKHz = 130125;
    CupWaypoint anspach = waypoint("Anspach/Taunus", "EDFA", 50.29, 8.535, 5);
    anspach.frequencyKHz = 123000;
    anspach.runwayLengthMetres = 2000;
    // New: a long name, and a namesake 240 km from Reinheim.
    CupWaypoint mosbach = waypoint("Mosbach-Lohrbach Sonderlandeplatz", "EDGM", 49.398, 9.127, 2);
    mosbach.frequencyKHz = 122705;
    CupWaypoint farReinheim = waypoint("Reinheim", "", 52.0, 10.0, 5);
    // The same new airfield a second time, with a field the first lacks.
    CupWaypoint mosbachAgain = waypoint("Mosbach-Lohrbach", "EDGM", 49.4, 9.13, 2);
    mosbachAgain.runwayLengthMetres = 765;
    file.waypoints = {egelsbach,
                      reinheim,
                      vielbrunn,
                      anspach,
                      mosbach,
                      farReinheim,
                      mosbachAgain,
                      waypoint("Kirche Dieburg", "KIRCH", 49.9, 8.84, 1),
                      waypoint("Feld Nord", "", 49.95, 8.7, 3),
                      waypoint("Cabo da Roca", "", 38.78, -9.5, 5)};
    int line = 2;
    for (CupWaypoint& point : file.waypoints) {
        point.line = line++;
    }
    file.unread = {{12, QStringLiteral("Breite \"50x0.000N\" unlesbar")}};
    return file;
}

AirfieldRecord named(const QStringList& list, const QString& name, const char* coordinates) {
    for (const QString& r : list) {
        if (airfields::name(r).trimmed() == name &&
            airfields::coordinatesText(r) == QString::fromLatin1(coordinates)) {
            return r;
        }
    }
    ADD_FAILURE() << "no " << name.toStdString();
    return QString();
}

TEST(AirfieldMerge, FillsOnlyWhatARecordLacksAndAddsTheRestSorted) {
    const airfields::AirfieldStore before(fixtureDatabase());
    airfields::PlaceLists lists{before, {}};
    const exchange::MergeSource source =
        exchange::mergeSourceOfCup(fixtureFile(), QStringLiteral("verein.cup"));
    ASSERT_EQ(source.airfields.size(), 7u);
    EXPECT_EQ(source.places.size(), 2);
    EXPECT_EQ(source.outside, QList<int>{11});

    const exchange::MergePlan plan = exchange::planMerge(lists.airfieldList, {}, source, false);
    EXPECT_EQ(lists.airfieldList, before) << "planning changes nothing";
    ASSERT_EQ(plan.airfields.completed.size(), 3u);
    EXPECT_EQ(plan.airfields.added.size(), 2);
    EXPECT_EQ(plan.airfields.unchanged, 2) << "Anspach, and Mosbach met a second time";

    const exchange::MergeUndo undo = exchange::applyMerge(lists, plan);
    const QStringList database = lists.airfieldList.records();
    EXPECT_TRUE(std::is_sorted(database.cbegin(), database.cend(), airfields::airfieldLess));
    QStringList names;
    for (const QString& r : database) {
        names << airfields::name(r).trimmed();
    }
    EXPECT_EQ(names, (QStringList{"Anspach", "Egelsbach", "Michelstadt", "Mosbach-Lohrbach Son",
                                  "Reinheim", "Reinheim"}));

    // By code: the runway, length and elevation come in; the pilot's
    // frequency and approval stay although the file says otherwise, and a
    // style 4 gives no surface.
    const AirfieldRecord egelsbach = named(database, QStringLiteral("Egelsbach"), "4958N 0838E");
    EXPECT_EQ(airfields::frequencyField(egelsbach), QStringLiteral("129\u00ce450"));
    EXPECT_EQ(airfields::approvalDigit(egelsbach), QStringLiteral("1"));
    EXPECT_EQ(airfields::surfaceCode(egelsbach), QStringLiteral("0"));
    EXPECT_EQ(airfields::runwayDirectionCode(egelsbach), QStringLiteral("08"));
    EXPECT_EQ(airfields::runwayLengthField(egelsbach), QStringLiteral("1400"));
    EXPECT_EQ(airfields::elevationField(egelsbach), QStringLiteral(" 118"));
    EXPECT_EQ(airfields::name(egelsbach).trimmed(), QStringLiteral("Egelsbach"));

    // By name within 2 km, letter case aside.
    const AirfieldRecord reinheim = named(database, QStringLiteral("Reinheim"), "4950N 0851E");
    EXPECT_EQ(airfields::frequencyField(reinheim), QStringLiteral("122\u00ce875"));
    EXPECT_EQ(airfields::surfaceCode(reinheim), QStringLiteral("1"));
    EXPECT_EQ(airfields::runwayDirectionCode(reinheim), QStringLiteral("00"));
    EXPECT_EQ(airfields::runwayLengthField(reinheim), QStringLiteral("600 "));
    EXPECT_EQ(airfields::elevationField(reinheim), QStringLiteral(" 160"));
    EXPECT_EQ(airfields::locationIndicator(reinheim), QStringLiteral("????"));

    // By position within 1 km; "----" stays.
    const AirfieldRecord michelstadt =
        named(database, QStringLiteral("Michelstadt"), "4941N 0858E");
    EXPECT_EQ(airfields::frequencyField(michelstadt), QStringLiteral("130\u00ce125"));
    EXPECT_EQ(airfields::surfaceCode(michelstadt), QStringLiteral("2"));
    EXPECT_EQ(airfields::locationIndicator(michelstadt), QStringLiteral("----"));

    EXPECT_EQ(named(database, QStringLiteral("Anspach"), "5017N 0832E"), before.record(0));

    // New, once, with what both of its lines say; the namesake far away is
    // an airfield of its own.
    const AirfieldRecord mosbach =
        named(database, QStringLiteral("Mosbach-Lohrbach Son"), "4924N 0908E");
    EXPECT_EQ(airfields::frequencyField(mosbach), QStringLiteral("122\u00ce705"));
    EXPECT_EQ(airfields::runwayLengthField(mosbach), QStringLiteral("765 "));
    EXPECT_TRUE(
        airfields::remarksDisplayText(mosbach).startsWith(QStringLiteral("Quelle: verein.cup")));
    named(database, QStringLiteral("Reinheim"), "5200N 1000E");

    EXPECT_EQ(exchange::mergeSummary(source, plan),
              QStringLiteral("Übernahme aus \"verein.cup\":\n"
                             "neu aufgenommen: 2 Flugplätze (Mosbach-Lohrbach Son, Reinheim)\n"
                             "ergänzt: 3 Flugplätze\n"
                             "    Egelsbach: Bahnrichtung, Länge, Höhe\n"
                             "    Michelstadt: Frequenz, Belag\n"
                             "    Reinheim: Frequenz, Belag, Bahnrichtung, Länge, Höhe\n"
                             "unverändert: 2 Flugplätze\n"
                             "nicht als eigene Ziele übernommen: 2 weitere Wegpunkte\n"
                             "nicht übernommen, weil außerhalb dessen gelegen, was ein Eintrag "
                             "fassen kann (nördliche Breite, östliche Länge unter 100°): "
                             "1 Wegpunkt (Zeile 11)\n"
                             "nicht gelesen: 1 Zeile (Zeile 12: Breite \"50x0.000N\" unlesbar)"));

    // The same file once more finds everything in place.
    const exchange::MergePlan again = exchange::planMerge(lists.airfieldList, {}, source, false);
    EXPECT_FALSE(again.airfields.changesDatabase());
    EXPECT_EQ(again.airfields.unchanged, 5);
    // Mosbach's two lines now both point at its record: neither is taken.
    EXPECT_EQ(again.airfields.refused, 2);
    EXPECT_EQ(again.airfields.conflicts,
              QStringList{QStringLiteral(
                  "Mosbach-Lohrbach Son: die Einträge \"Mosbach-Lohrbach Son\" (Zeile 6) und "
                  "\"Mosbach-Lohrbach\" (Zeile 8) liegen 0,3 km auseinander und beschreiben "
                  "beide diesen Flugplatz; keiner wurde übernommen")});
    EXPECT_TRUE(exchange::mergeSummary(source, again)
                    .endsWith(QStringLiteral("Es wurde nichts geändert.")));

    // Taken back, as after a failed write: the database as it was.
    exchange::undoMerge(lists, undo);
    EXPECT_EQ(lists.airfieldList, before);
}

// Places alone are weak: two ICAO codes are two airfields, and two entries
// of one file on the same minute are two airfields (both happen in the
// shipped data).
TEST(AirfieldMerge, NeighboursStayApart) {
    const airfields::AirfieldStore database = {
        record({.name = "Schwäbisch Hall", .coordinates = "4907N 0947E", .indicator = "EDTY"})};
    exchange::CupFile file;
    file.waypoints = {waypoint("Schwäbisch Hall-Weckrieden", "EDTX", 49.12, 9.78, 2),
                      waypoint("Bining (F)", "", 49.05, 7.25, 2),
                      waypoint("Ailes Rohrbach (F)", "", 49.05, 7.25, 2),
                      waypoint("Hall Segelflug", "", 49.117, 9.783, 4)};
    const exchange::MergePlan plan = exchange::planMerge(
        database, {}, exchange::mergeSourceOfCup(file, QStringLiteral("n.cup")), false);
    ASSERT_EQ(plan.airfields.added.size(), 3);
    EXPECT_EQ(airfields::name(plan.airfields.added[0]).trimmed(),
              QStringLiteral("Schwäbisch Hall-Weck"));
    // Without a code of its own the last one is Schwäbisch Hall by place.
    ASSERT_EQ(plan.airfields.completed.size(), 1u);
    EXPECT_EQ(plan.airfields.completed[0].fields, QStringList{exchange::FIELD_APPROVAL});
}

// What a record lacks: a blank or " ?? " field, the frequency "???Î???" or
// blank. An elevation of 0 m or below is known, a length that rounds to
// 0 m is none.
TEST(AirfieldMerge, FillsBlankAndUnknownFieldsOnly) {
    const char* const frequency =
        "122\xC3\x8E"
        "875";
    const AirfieldRecord known =
        record({.name = "R", .coordinates = "4950N 0851E", .frequency = frequency});
    struct Case {
        const char* what;
        airfields::Field field;
        const char* stored;
        std::optional<double> sourceMetres;  // the source's length or elevation
        const char* after;                   // nullptr: as stored
    };
    using airfields::ELEVATION_FIELD;
    using airfields::RUNWAY_LENGTH_FIELD;
    const Case cases[] = {
        {"a blank frequency", airfields::FREQUENCY_FIELD, "       ", {}, frequency},
        {"a length of 1 m", RUNWAY_LENGTH_FIELD, "    ", 1, "1   "},
        {"a length that rounds to 0 m", RUNWAY_LENGTH_FIELD, "    ", 0.4, nullptr},
        {"an unknown length", RUNWAY_LENGTH_FIELD, " ?? ", 600, "600 "},
        {"a known length", RUNWAY_LENGTH_FIELD, "600 ", 900, nullptr},
        {"an elevation of 0 m", ELEVATION_FIELD, "    ", 0, " 0  "},
        {"an elevation below sea level", ELEVATION_FIELD, "    ", -3, "-3  "},
        {"a known elevation of 0 m", ELEVATION_FIELD, " 0  ", 120, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CupWaypoint point = waypoint("R", "", 49.84, 8.85, exchange::STYLE_GRASS_AIRFIELD);
        point.frequencyKHz = 122875;
        if (c.field.position == RUNWAY_LENGTH_FIELD.position) {
            point.runwayLengthMetres = c.sourceMetres;
        } else {
            point.elevationMetres = c.sourceMetres;
        }
        std::optional<exchange::SourceAirfield> source =
            exchange::sourceAirfieldOfCup(point, QStringLiteral("x.cup"));
        ASSERT_TRUE(source);
        source->surface.clear();  // not what these cases are about
        QStringList filled;
        const AirfieldRecord before = replaceField(known, c.field, QString::fromUtf8(c.stored));
        const AirfieldRecord after =
            c.after ? replaceField(known, c.field, QString::fromUtf8(c.after)) : before;
        EXPECT_EQ(exchange::completedRecord(before, *source, filled), after);
        EXPECT_EQ(filled.size(), c.after ? 1 : 0);
    }
}

// The candidate at exactly the distance the rule allows is still the same
// airfield; the next one beyond it is another: by name and by place within
// 2 km.
TEST(AirfieldMerge, ACandidateExactlyAtTheLimitMatches) {
    const AirfieldRecord reinheim = record({.name = "Reinheim", .coordinates = "4950N 0851E"});
    const double latitude = airfields::latitudeOf(reinheim);
    const double longitude = airfields::longitudeOf(reinheim);
    const auto kmNorth = [&](double sourceLatitude) {
        return common::distanceKm(sourceLatitude, longitude, latitude, longitude).distanceKm;
    };
    const std::pair<const char*, double> cases[] = {
        {"Reinheim", exchange::NAME_MATCH_KM},
        {"Reinheim Nord", exchange::POSITION_MATCH_KM},
    };
    for (const auto& [name, limitKm] : cases) {
        SCOPED_TRACE(name);
        // The latitude whose distance, as the merge computes it, is the limit.
        double atLimit =
            latitude + limitKm / (2 * common::PI_APPROX * common::EARTH_RADIUS_KM) * 360;
        for (int step = 0; step < 1000 && kmNorth(atLimit) != limitKm; ++step) {
            atLimit = std::nextafter(atLimit, kmNorth(atLimit) < limitKm ? 90.0 : 0.0);
        }
        ASSERT_EQ(kmNorth(atLimit), limitKm);
        const double beyond = std::nextafter(atLimit, 90.0);
        ASSERT_GT(kmNorth(beyond), limitKm);

        for (const double sourceLatitude : {atLimit, beyond}) {
            exchange::CupFile file;
            file.waypoints = {
                waypoint(name, "", sourceLatitude, longitude, exchange::STYLE_GRASS_AIRFIELD)};
            const exchange::MergePlan plan = exchange::planMerge(
                airfields::AirfieldStore{reinheim}, {},
                exchange::mergeSourceOfCup(file, QStringLiteral("n.cup")), false);
            const bool matched = sourceLatitude == atLimit;
            EXPECT_EQ(plan.airfields.completed.size(), matched ? 1u : 0u) << sourceLatitude;
            EXPECT_EQ(plan.airfields.added.size(), matched ? 0 : 1) << sourceLatitude;
        }
    }
}

// What a source line must not do to the directory a pilot prints from:
// each case a database, the lines of a file and what the merge makes of
// them.
struct MatchCase {
    const char* what;
    std::vector<AirfieldRecord> database;
    std::vector<CupWaypoint> file;
    int added = 0;
    QStringList completed;  // "name: fields"
    int unchanged = 0;
    QStringList conflicts;
};

void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << c.what;
}

class AirfieldMatching : public testing::TestWithParam<MatchCase> {};

CupWaypoint withFrequency(CupWaypoint point, int kHz) {
    point.frequencyKHz = kHz;
    return point;
}

const AirfieldRecord AACHEN =
    record({.name = "Aachen-Merzbrück", .coordinates = "5049N 0611E", .indicator = "EDKA"});
const AirfieldRecord UETERSEN =
    record({.name = "Uetersen-Heist", .coordinates = "5336N 0942E", .indicator = "EDHE"});

TEST_P(AirfieldMatching, TakesOnlyWhatSurelyBelongsToARecord) {
    const MatchCase& c = GetParam();
    exchange::CupFile file;
    file.waypoints = c.file;
    int line = 2;
    for (CupWaypoint& point : file.waypoints) {
        point.line = line++;
    }
    const airfields::AirfieldStore database(QStringList(c.database.cbegin(), c.database.cend()));
    const exchange::MergeSource source = exchange::mergeSourceOfCup(file, QStringLiteral("x.cup"));
    const exchange::AirfieldMergePlan plan =
        exchange::planMerge(database, {}, source, false).airfields;
    QStringList completed;
    for (const exchange::CompletedAirfield& airfield : plan.completed) {
        completed << airfields::name(airfield.record).trimmed() + QStringLiteral(": ") +
                         airfield.fields.join(QStringLiteral(", "));
    }
    EXPECT_EQ(plan.added.size(), c.added);
    EXPECT_EQ(completed.join(QLatin1Char('\n')).toStdString(),
              c.completed.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(plan.unchanged, c.unchanged);
    EXPECT_EQ(plan.conflicts.join(QLatin1Char('\n')).toStdString(),
              c.conflicts.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(plan.added.size() + qsizetype(plan.completed.size()) + plan.unchanged + plan.refused,
              qsizetype(source.airfields.size()))
        << "the totals add up";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AirfieldMatching,
    testing::Values(
        MatchCase{"a code far from its airfield fills nothing and is named",
                  {AACHEN},
                  {withFrequency(waypoint("Aachen", "EDKA", 46.4, 8.0, 2), 122875)},
                  0,
                  {},
                  0,
                  {QStringLiteral("EDKA: der Eintrag liegt 509 km von Aachen-Merzbrück entfernt "
                                  "und wurde nicht übernommen")}},
        MatchCase{"a second line of the code 20 km away is no second Aachen",
                  {AACHEN},
                  {withFrequency(waypoint("Aachen Merzbrueck", "EDKA", 50.82, 6.19, 2), 122875),
                   withFrequency(waypoint("Aachen Merzbrueck", "EDKA", 50.82, 6.47, 2), 123000)},
                  0,
                  {QStringLiteral("Aachen-Merzbrück: Frequenz, Belag")},
                  0,
                  {QStringLiteral("EDKA: der Eintrag liegt 20 km von Aachen-Merzbrück entfernt "
                                  "und wurde nicht übernommen")}},
        MatchCase{"code and name pointing at two records fill neither",
                  {UETERSEN, record({.name = "Ahrenlohe", .coordinates = "5338N 0944E"})},
                  {withFrequency(waypoint("Ahrenlohe", "EDHE", 53.635, 9.735, 2), 122875)},
                  0,
                  {},
                  0,
                  {QStringLiteral("EDHE: der Eintrag \"Ahrenlohe\" (Zeile 2) trägt die "
                                  "Ortskennung von Uetersen-Heist, 4,5 km entfernt, aber den "
                                  "Namen von Ahrenlohe, 0,2 km entfernt, und wurde nicht "
                                  "übernommen")}},
        MatchCase{"a lower-case abbreviation is no code",
                  {record({.name = "Karlsruhe", .coordinates = "4904N 0826E"})},
                  {waypoint("Karlsruhe", "kars", 49.07, 8.43, 5)},
                  0,
                  {QStringLiteral("Karlsruhe: Belag")},
                  0,
                  {}},
        MatchCase{
            "names spelled without umlauts, accents or the country are the same",
            {record({.name = "Peenemünde", .coordinates = "5408N 1346E"}),
             record({.name = "Zell am See (A)", .coordinates = "4718N 1247E"}),
             record({.name = "Tábor", .coordinates = "4923N 1437E"}),
             record({.name = "Groß-Gerau", .coordinates = "4955N 0826E"})},
            // 1.5 km off the stored minute: beyond the old 1 km.
            {waypoint("Peenemunde", "", 54.147, 13.78, 5),
             waypoint("ZELL AM SEE", "", 47.29, 12.79, 5), waypoint("Tabor", "", 49.37, 14.6, 5),
             waypoint("Gross Gerau", "", 49.93, 8.42, 5)},
            0,
            {QStringLiteral("Groß-Gerau: Belag"), QStringLiteral("Peenemünde: Belag"),
             QStringLiteral("Tábor: Belag"), QStringLiteral("Zell am See (A): Belag")},
            0,
            {}},
        MatchCase{"a record without position gets it from its unique name",
                  {record({.name = "Reinheim", .coordinates = "????N ????E"}),
                   record({.name = "Reinheim", .coordinates = "5200N 1000E"})},
                  {waypoint("REINHEIM", "", 49.84, 8.84, 2)},
                  0,
                  {QStringLiteral("Reinheim: Koordinaten, Belag")},
                  0,
                  {}},
        MatchCase{"two records of the name without position take nothing",
                  {record({.name = "Reinheim", .coordinates = "????N ????E"}),
                   record({.name = "Reinheim", .coordinates = "????N ????E", .surface = "1"})},
                  {waypoint("Reinheim", "", 49.84, 8.84, 2)},
                  0,
                  {},
                  0,
                  {QStringLiteral("\"Reinheim\" (Zeile 2): 2 Flugplätze dieses Namens haben "
                                  "keine bekannte Lage; der Eintrag wurde keinem zugeordnet und "
                                  "nicht übernommen")}},
        MatchCase{"two lines claiming one record fill nothing",
                  {record({.name = "Reinheim", .coordinates = "4950N 0851E"})},
                  {withFrequency(waypoint("Reinheim", "", 49.84, 8.84, 2), 122875),
                   withFrequency(waypoint("Reinheim (D)", "", 49.835, 8.85, 2), 123000)},
                  0,
                  {},
                  0,
                  {QStringLiteral("Reinheim: die Einträge \"Reinheim\" (Zeile 2) und "
                                  "\"Reinheim (D)\" (Zeile 3) liegen 0,9 km auseinander und "
                                  "beschreiben beide diesen Flugplatz; keiner wurde "
                                  "übernommen")}},
        MatchCase{"a second field on the meadow of a named one is new",
                  {record({.name = "Bining (F)", .coordinates = "4903N 0715E"})},
                  {waypoint("Bining", "", 49.05, 7.25, 2),
                   waypoint("Ailes Rohrbach (F)", "", 49.05, 7.25, 2)},
                  1,
                  {QStringLiteral("Bining (F): Belag")},
                  0,
                  {}}),
    [](const testing::TestParamInfo<MatchCase>& info) {
        return "Case" + std::to_string(info.index);
    });

// Names are shown as the pilot reads them: a comma, and the names whose
// characters became "?" named as the GPX import names them.
TEST(AirfieldMerge, TheSummaryShowsCommasAndNamesTheChangedNames) {
    exchange::CupFile file;
    file.waypoints = {waypoint("Čáslav", "", 49.94, 15.38, 5),
                      waypoint("Flugplatz, mit Komma", "", 50.5, 8.5, 2)};
    const exchange::MergeSource source = exchange::mergeSourceOfCup(file, QStringLiteral("x.cup"));
    const exchange::MergePlan plan = exchange::planMerge({}, {}, source, false);
    EXPECT_EQ(airfields::name(plan.airfields.added[1]), QStringLiteral("Flugplatz\u00ce mit Komma"))
        << "stored with the substitute";
    const QString summary = exchange::mergeSummary(source, plan);
    EXPECT_FALSE(summary.contains(airfields::COMMA_SUBSTITUTE)) << summary.toStdString();
    EXPECT_TRUE(summary.contains(
        QStringLiteral("neu aufgenommen: 2 Flugplätze (?áslav, Flugplatz, mit Komma)")))
        << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(
        QStringLiteral("Im Namen \"Čáslav\" (übernommen als \"?áslav\") stehen Zeichen, die "
                       "Windows-1252 nicht kennt; sie wurden durch \"?\" ersetzt.")))
        << summary.toStdString();
}

// A record whose place is unknown is found by its code and gets the place.
TEST(AirfieldMerge, AnUnknownPlaceIsFilledThroughTheCode) {
    const airfields::AirfieldStore database = {
        record({.name = "Neuer Platz", .coordinates = "????N ????E", .indicator = "EDXY"})};
    exchange::CupFile file;
    file.waypoints = {waypoint("Irgendwo", "EDXY", 50.5, 8.25, 2)};
    const exchange::MergePlan plan = exchange::planMerge(
        database, {}, exchange::mergeSourceOfCup(file, QStringLiteral("n.cup")), false);
    ASSERT_EQ(plan.airfields.completed.size(), 1u);
    EXPECT_EQ(airfields::coordinatesText(plan.airfields.completed[0].record),
              QStringLiteral("5030N 0815E"));
    EXPECT_EQ(airfields::name(plan.airfields.completed[0].record).trimmed(),
              QStringLiteral("Neuer Platz"));
    EXPECT_EQ(plan.airfields.completed[0].fields,
              (QStringList{exchange::FIELD_COORDINATES, exchange::FIELD_SURFACE}));
}

TEST(AirfieldMerge, OwnPlacesOfTheSameNameNearbyAreSkipped) {
    const QStringList places = {
        airfields::makePlaceRecord(QStringLiteral("Kirche Dieburg"), QStringLiteral("4954"),
                                   QStringLiteral("0850")),
        airfields::makePlaceRecord(QStringLiteral("Feld"), QStringLiteral("4957"),
                                   QStringLiteral("0842"))};
    const QStringList offered = {
        // The same place under the same name, letter case aside: known.
        airfields::makePlaceRecord(QStringLiteral("KIRCHE DIEBURG"), QStringLiteral("4954"),
                                   QStringLiteral("0850")),
        // The same spot under another name, and the same name 12 km away: new.
        airfields::makePlaceRecord(QStringLiteral("Feld Nord"), QStringLiteral("4957"),
                                   QStringLiteral("0842")),
        airfields::makePlaceRecord(QStringLiteral("Feld"), QStringLiteral("5003"),
                                   QStringLiteral("0842")),
        // Twice in the file: once.
        airfields::makePlaceRecord(QStringLiteral("Feld Nord"), QStringLiteral("4957"),
                                   QStringLiteral("0842")),
    };
    EXPECT_EQ(exchange::newPlaces(places, offered), (QStringList{offered[1], offered[2]}));
}

class MergedFilesTest : public support::TempDirectoryTest {
  protected:
    common::FilesToKeep toKeep;
};

// The database is written once, with the .bak of a file read with faults;
// a merge that changes nothing writes nothing.
TEST_F(MergedFilesTest, WritesTheChangedFilesOnce) {
    QStringList lines = fixtureDatabase();
    lines.append(QString(300, QLatin1Char('x')));  // a line the loader cannot take
    ASSERT_TRUE(common::writeTextLines(path(QStringLiteral("flughafn.dat")),
                                       lines + QStringList{airfields::END_MARKER}, toKeep)
                    .ok);
    const QByteArray original = readBytes(QStringLiteral("flughafn.dat"));
    ASSERT_TRUE(airfields::savePlaceFile(path(QStringLiteral("orte.dat")), {}, toKeep).ok);
    const auto loaded = airfields::loadAirfieldFile(path(QStringLiteral("flughafn.dat")));
    ASSERT_FALSE(loaded.understood);
    toKeep.add(path(QStringLiteral("flughafn.dat")));

    airfields::PlaceLists lists{loaded.value, {}};
    lists.airfieldList.noteFile(path(QStringLiteral("flughafn.dat")));
    const exchange::MergeSource source =
        exchange::mergeSourceOfCup(fixtureFile(), QStringLiteral("verein.cup"));
    const exchange::MergePlan plan =
        exchange::planMerge(lists.airfieldList, lists.placeList, source, true);
    EXPECT_EQ(plan.newPlaces.size(), 2);
    exchange::applyMerge(lists, plan);
    ASSERT_TRUE(exchange::saveMerged(dir(), lists, plan, toKeep).ok);
    EXPECT_FALSE(lists.airfieldList.changedOnDisk(path(QStringLiteral("flughafn.dat"))))
        << "the store knows the file it wrote";

    EXPECT_EQ(readBytes(QStringLiteral("flughafn.dat.bak")), original);
    const auto merged = airfields::loadAirfieldFile(path(QStringLiteral("flughafn.dat")));
    EXPECT_TRUE(merged.understood);
    EXPECT_EQ(merged.value, lists.airfieldList);
    EXPECT_EQ(airfields::loadPlaceFile(path(QStringLiteral("orte.dat"))).value.size(), 2);

    const QDateTime written = QFileInfo(path(QStringLiteral("flughafn.dat"))).lastModified();
    QFile::remove(path(QStringLiteral("orte.dat")));
    const exchange::MergePlan again =
        exchange::planMerge(lists.airfieldList, lists.placeList, source, true);
    EXPECT_TRUE(again.newPlaces.isEmpty());
    ASSERT_TRUE(exchange::saveMerged(dir(), lists, again, toKeep).ok);
    EXPECT_FALSE(exists(QStringLiteral("orte.dat")));
    EXPECT_EQ(QFileInfo(path(QStringLiteral("flughafn.dat"))).lastModified(), written);
}

}  // namespace
