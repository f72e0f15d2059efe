#include "batch/data_exchange.h"

#include <gtest/gtest.h>

#include <QDir>

#include "airfields/airfield_file.h"
#include "airfields/place_file.h"
#include "common/file_backup.h"
#include "exchange/default_data.h"
#include "routefiles/route_fixtures.h"
#include "support/temp_directory.h"

namespace {

using fixtures::ANSPACH;
using fixtures::EGELSBACH;
using fixtures::HOME;

class DataExchangeTest : public support::TempDirectoryTest {
  protected:
    common::FilesToKeep toKeep;
};

TEST_F(DataExchangeTest, WithoutADatabaseNothingIsImportedOrCreated) {
    writeBytes(QStringLiteral("a.cup"),
               "name,code,country,lat,lon,elev,style\r\n"
               "\"A\",,,5000.000N,00800.000E,,2\r\n");
    const batch::ExchangeRun run = batch::importCup(dir(), path(QStringLiteral("a.cup")), true);
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.messages.size(), 1);
    EXPECT_TRUE(run.messages[0].endsWith(QStringLiteral("Es wurde nichts geändert.")));
    EXPECT_FALSE(exists(QStringLiteral("flughafn.dat")));
    EXPECT_FALSE(exists(QStringLiteral("orte.dat")));
}

// The places file is written first; when the database then cannot be
// written, the places file is put back: both files as they were, and the
// message says so.
TEST_F(DataExchangeTest, AMergeThatFailsHalfWayLeavesBothFilesAsTheyWere) {
    // A line the loader cannot take: the database is kept as ".bak" before
    // it is written, and a folder there makes that write fail.
    writeBytes(QStringLiteral("flughafn.dat"),
               (EGELSBACH + QStringLiteral("\r\n") + QString(300, QLatin1Char('x')) +
                QStringLiteral("\r\nlistenende\r\n"))
                   .toLatin1());
    QDir(dir()).mkdir(QStringLiteral("flughafn.dat.bak"));
    ASSERT_TRUE(airfields::savePlaceFile(path(QStringLiteral("orte.dat")), {HOME}, toKeep).ok);
    const QByteArray database = readBytes(QStringLiteral("flughafn.dat"));
    const QByteArray places = readBytes(QStringLiteral("orte.dat"));
    writeBytes(QStringLiteral("a.cup"),
               "name,code,country,lat,lon,elev,style\r\n"
               "\"Neuer Platz\",,,5000.000N,00800.000E,,2\r\n"
               "\"Kirche\",,,5010.000N,00810.000E,,1\r\n");

    const batch::ExchangeRun run = batch::importCup(dir(), path(QStringLiteral("a.cup")), true);
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_FALSE(run.messages.isEmpty());
    EXPECT_TRUE(run.messages.back().endsWith(QStringLiteral("Es wurde nichts übernommen.")))
        << run.messages.back().toStdString();
    EXPECT_EQ(readBytes(QStringLiteral("flughafn.dat")), database);
    EXPECT_EQ(readBytes(QStringLiteral("orte.dat")), places);

    // Without a places file before, none is left behind.
    QFile::remove(path(QStringLiteral("orte.dat")));
    EXPECT_EQ(batch::importCup(dir(), path(QStringLiteral("a.cup")), true).exitCode, 1);
    EXPECT_FALSE(exists(QStringLiteral("orte.dat")));
    EXPECT_EQ(readBytes(QStringLiteral("flughafn.dat")), database);
}

// Airfields that know what a CUP line has no column for: an unknown or a
// mixed surface, approvals, GAFOR, customs and fuel, "----" and "????", a
// comma in the name and the remarks.
QStringList roundTripRecords() {
    using airfields::replaceField;
    QString known =
        replaceField(EGELSBACH, airfields::FREQUENCY_FIELD, QStringLiteral("129\u00ce450"));
    known = replaceField(known, airfields::SURFACE_FIELD, QStringLiteral("3"));
    known = replaceField(known, airfields::RUNWAY_DIRECTION_FIELD, QStringLiteral("09"));
    known = replaceField(known, airfields::APPROVAL_FIELD, QStringLiteral("5"));
    known = replaceField(known, airfields::GAFOR_ZONE_FIELD, QStringLiteral("07"));
    known = replaceField(known, airfields::CUSTOMS_FIELD, QStringLiteral("1"));
    known = replaceField(known, airfields::FUEL_100LL_FIELD, QStringLiteral("1"));
    known = replaceField(known, airfields::RUNWAY_LENGTH_FIELD, QStringLiteral("1400"));
    known = replaceField(known, airfields::ELEVATION_FIELD, QStringLiteral(" 118"));
    known = replaceField(known, airfields::LOCATION_INDICATOR_FIELD, QStringLiteral("EDFE"));
    known = airfields::withRemarks(known, QStringLiteral("PPR, Tel. 06103 1234"));
    QString uncoded =
        replaceField(ANSPACH, airfields::LOCATION_INDICATOR_FIELD, QStringLiteral("----"));
    uncoded = replaceField(uncoded, airfields::APPROVAL_FIELD, QStringLiteral("1"));
    const QString comma = replaceField(airfields::NEW_RECORD, airfields::NAME_FIELD,
                                       QStringLiteral("Wiese\u00ce Süd"));
    QStringList records = {
        known, uncoded,
        replaceField(comma, airfields::COORDINATES_FIELD, QStringLiteral("5041N 0812E"))};
    airfields::sortRecords(records);
    return records;
}

// The program's own export changes nothing when imported into the same
// data, and gives every record back into an empty directory.
TEST_F(DataExchangeTest, TheOwnExportComesBackUnchanged) {
    ASSERT_TRUE(airfields::saveAirfieldFile(path(QStringLiteral("flughafn.dat")),
                                            airfields::AirfieldStore(roundTripRecords()), toKeep)
                    .ok);
    const QByteArray database = readBytes(QStringLiteral("flughafn.dat"));
    ASSERT_EQ(batch::exportCup(dir(), path(QStringLiteral("alle.cup")), false).exitCode, 0);

    const batch::ExchangeRun same =
        batch::importCup(dir(), path(QStringLiteral("alle.cup")), false);
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_TRUE(same.output.endsWith(QStringLiteral("Es wurde nichts geändert.")))
        << same.output.toStdString();
    EXPECT_EQ(readBytes(QStringLiteral("flughafn.dat")), database);

    QDir(dir()).mkdir(QStringLiteral("leer"));
    const QString empty = path(QStringLiteral("leer"));
    ASSERT_TRUE(
        airfields::saveAirfieldFile(empty + QStringLiteral("/flughafn.dat"), {}, toKeep).ok);
    const batch::ExchangeRun into =
        batch::importCup(empty, path(QStringLiteral("alle.cup")), false);
    EXPECT_EQ(into.exitCode, 0) << into.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(airfields::loadAirfieldFile(empty + QStringLiteral("/flughafn.dat")).value.records(),
              roundTripRecords());
}

TEST_F(DataExchangeTest, ExportLeavesOutWhatHasNoPositionAndSaysSo) {
    const QString lost = airfields::replaceField(EGELSBACH, airfields::COORDINATES_FIELD,
                                                 airfields::UNKNOWN_COORDINATES);
    ASSERT_TRUE(
        airfields::saveAirfieldFile(path(QStringLiteral("flughafn.dat")), {ANSPACH, lost}, toKeep)
            .ok);
    const batch::ExchangeRun run = batch::exportCup(dir(), path(QStringLiteral("x.cup")), false);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.messages,
              QStringList{QStringLiteral("1 Eintrag ohne bekannte Lage wurde nicht geschrieben.")});
    EXPECT_EQ(readBytes(QStringLiteral("x.cup")).count("\r\n"), 2);
}

TEST_F(DataExchangeTest, DefaultDataMergesAndIsRecorded) {
    QDir(dir()).mkdir(QStringLiteral("mitgeliefert"));
    const QString defaults = path(QStringLiteral("mitgeliefert"));
    ASSERT_TRUE(airfields::saveAirfieldFile(
                    defaults + QStringLiteral("/flughafn.dat"),
                    {airfields::replaceField(ANSPACH, airfields::LOCATION_INDICATOR_FIELD,
                                             QStringLiteral("EDFA"))},
                    toKeep)
                    .ok);
    ASSERT_TRUE(
        airfields::savePlaceFile(defaults + QStringLiteral("/orte.dat"), {HOME}, toKeep).ok);
    ASSERT_TRUE(
        airfields::saveAirfieldFile(path(QStringLiteral("flughafn.dat")), {EGELSBACH}, toKeep).ok);

    const batch::ExchangeRun run = batch::mergeDefaultData(dir(), defaults);
    EXPECT_EQ(run.exitCode, 0) << run.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(run.output.startsWith(QStringLiteral("Übernahme aus den mitgelieferten Daten:")));
    EXPECT_EQ(airfields::loadAirfieldFile(path(QStringLiteral("flughafn.dat"))).value.size(), 2);
    EXPECT_EQ(airfields::loadPlaceFile(path(QStringLiteral("orte.dat"))).value, QStringList{HOME});
    EXPECT_EQ(exchange::mergedDefaultDataStand(dir()), exchange::defaultDataStand(defaults));

    const batch::ExchangeRun missing = batch::mergeDefaultData(dir(), QString());
    EXPECT_EQ(missing.exitCode, 1);
}

}  // namespace
