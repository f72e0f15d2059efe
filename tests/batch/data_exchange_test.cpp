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
