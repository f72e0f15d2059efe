#include "airspace/airspace_files.h"

#include <gtest/gtest.h>

#include <QDir>

#include "search/footer_setting.h"
#include "support/temp_directory.h"

namespace {

constexpr const char* ONE_ZONE =
    "AC D\r\nAN CTR Eins\r\nAL GND\r\nAH 2500ft MSL\r\nV X=50:30:00 N 007:00:00 E\r\nDC 3\r\n";
constexpr const char* TWO_ZONES =
    "AC D\r\nAN CTR Eins\r\nAL GND\r\nAH 2500ft MSL\r\nV X=50:30:00 N 007:00:00 E\r\nDC 3\r\n"
    "AC R\r\nAN ED-R Zwei\r\nAL GND\r\nAH FL100\r\nV X=51:30:00 N 007:00:00 E\r\nDC 3\r\n";

class AirspaceFilesTest : public support::TempDirectoryTest {
  protected:
    void SetUp() override { QDir(dir()).mkpath(QStringLiteral("luftraum")); }
};

TEST_F(AirspaceFilesTest, TheFolderIsReadAndWhatCannotBeReadIsNamedAndLeftAlone) {
    writeBytes(QStringLiteral("luftraum/a.TXT"), ONE_ZONE);
    writeBytes(QStringLiteral("luftraum/b.openair"), TWO_ZONES);
    writeBytes(QStringLiteral("luftraum/c.txt"), "kein OpenAir\r\n");
    writeBytes(QStringLiteral("luftraum/notiz.doc"), ONE_ZONE);
    QDir(dir()).mkpath(QStringLiteral("luftraum/d.txt"));  // no file to read
    const airspace::AirspaceData data = airspace::loadAirspaceFolder(dir());
    EXPECT_TRUE(data.present);
    ASSERT_EQ(data.airspaces.size(), 3);
    EXPECT_EQ(data.airspaces[0].fileName, QStringLiteral("a.TXT"));
    EXPECT_EQ(data.airspaces[2].name, QStringLiteral("ED-R Zwei"));
    ASSERT_EQ(data.messages.size(), 2) << data.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(data.messages[0].contains(QStringLiteral("\"c.txt\"")))
        << data.messages[0].toStdString();
    EXPECT_TRUE(data.messages[1].contains(QStringLiteral("d.txt")))
        << data.messages[1].toStdString();
    EXPECT_EQ(readBytes(QStringLiteral("luftraum/c.txt")), QByteArray("kein OpenAir\r\n"));

    EXPECT_FALSE(airspace::loadAirspaceFolder(path(QStringLiteral("luftraum"))).present);
}

TEST_F(AirspaceFilesTest, AnImportCopiesTheBytesAndKeepsTheOldFileAsBak) {
    writeBytes(QStringLiteral("zonen.txt"), TWO_ZONES);
    writeBytes(QStringLiteral("luftraum/Zonen.txt"), ONE_ZONE);
    const airspace::AirspaceImport imported =
        airspace::importAirspaceFile(dir(), path(QStringLiteral("zonen.txt")));
    ASSERT_TRUE(imported.ok) << imported.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(imported.airspaceCount, 2);
    EXPECT_EQ(readBytes(QStringLiteral("luftraum/Zonen.txt")), QByteArray(TWO_ZONES));
    EXPECT_EQ(readBytes(QStringLiteral("luftraum/Zonen.txt.bak")), QByteArray(ONE_ZONE));
    EXPECT_EQ(airspace::loadAirspaceFolder(dir()).airspaces.size(), 2);
}

TEST_F(AirspaceFilesTest, AnImportThatCannotBeReadOrStoredChangesNothing) {
    writeBytes(QStringLiteral("kaputt.txt"), "AC D\r\nAN Halb\r\n");
    writeBytes(QStringLiteral("zonen.air"), ONE_ZONE);
    writeBytes(QStringLiteral("ordner.txt"), ONE_ZONE);
    QDir(dir()).mkpath(QStringLiteral("luftraum/ordner.txt"));
    for (const char* name : {"kaputt.txt", "zonen.air", "fehlt.txt", "ordner.txt"}) {
        const airspace::AirspaceImport imported =
            airspace::importAirspaceFile(dir(), path(QString::fromUtf8(name)));
        EXPECT_FALSE(imported.ok) << name;
        EXPECT_FALSE(imported.messages.isEmpty()) << name;
    }
    EXPECT_EQ(QDir(path(QStringLiteral("luftraum"))).entryList(QDir::Files), QStringList());
}

TEST_F(AirspaceFilesTest, TheSettingsAreReadAndTheAltitudeKeptBesideTheOtherLines) {
    const auto none = airspace::readAirspaceSettings(dir());
    EXPECT_EQ(none.value.altitudeFeet, 2500);
    EXPECT_FALSE(none.value.classes);

    writeBytes(QStringLiteral("einstellungen.ini"),
               "# Kopf\r\nOrganisation=LSV\r\nluftraumklassen = C, D,R\r\nFlughoehe=9x\r\n");
    const auto odd = airspace::readAirspaceSettings(dir());
    EXPECT_EQ(odd.value.altitudeFeet, 2500);
    EXPECT_EQ(odd.value.classes, (QStringList{"C", "D", "R"}));
    EXPECT_TRUE(odd.message.contains(QStringLiteral("\"9x\" in Zeile 4")))
        << odd.message.toStdString();

    ASSERT_TRUE(airspace::saveAltitude(dir(), 3500).ok);
    EXPECT_EQ(
        readBytes(QStringLiteral("einstellungen.ini")),
        QByteArray("# Kopf\r\nOrganisation=LSV\r\nluftraumklassen = C, D,R\r\nFlughoehe=3500\r\n"));
    EXPECT_EQ(airspace::readAirspaceSettings(dir()).value.altitudeFeet, 3500);
    // The footer of the search takes the airspace keys as its own file's.
    const auto footer = search::readFooterOrganisation(dir());
    EXPECT_EQ(footer.value, QStringLiteral("LSV"));
    EXPECT_TRUE(footer.message.isEmpty()) << footer.message.toStdString();

    QFile::remove(path(QStringLiteral("einstellungen.ini")));
    ASSERT_TRUE(airspace::saveAltitude(dir(), 1800).ok);
    EXPECT_EQ(readBytes(QStringLiteral("einstellungen.ini")), QByteArray("Flughoehe=1800\r\n"));
}

}  // namespace
