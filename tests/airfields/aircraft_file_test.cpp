#include <gtest/gtest.h>

#include <QDir>

#include "airfields/aircraft_file.h"
#include "support/temp_directory.h"

namespace {

using namespace airfields;

class AircraftFileTest : public support::TempDirectoryTest {
  protected:
    common::FilesToKeep toKeep;
};

TEST_F(AircraftFileTest, LoadsNumbersAsNumberTextAndSavesTheLabelTexts) {
    writeBytes(
        "flugzeug.dat",
        "70\r\n9.5\r\nkts\r\n1\r\n-3\r\n0\r\n0\r\n2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n-10\r\n");
    const auto loaded = loadAircraftFile(dir());
    ASSERT_TRUE(loaded.ok) << loaded.message.toStdString();
    const AircraftData& aircraft = loaded.value;
    EXPECT_EQ(aircraft.airspeedText, QStringLiteral(" 70"));
    EXPECT_EQ(aircraft.consumptionText, QStringLiteral(" 9.5"));
    EXPECT_EQ(aircraft.speedUnit, QStringLiteral("kts"));
    EXPECT_TRUE(aircraft.inKnots());
    EXPECT_EQ(aircraft.deviationTable[1], 1);
    EXPECT_EQ(aircraft.deviationTable[2], -3);
    EXPECT_EQ(aircraft.deviationTable[5], 2);
    EXPECT_EQ(aircraft.deviationTable[12], -10);

    AircraftData changed = aircraft;
    changed.airspeedText = QStringLiteral("80");  // as typed into the label
    ASSERT_TRUE(saveAircraftFile(dir(), changed, toKeep).ok);
    EXPECT_EQ(readBytes("flugzeug.dat"),
              QByteArray("80\r\n 9.5\r\nkts\r\n 1 \r\n-3 \r\n 0 \r\n 0 \r\n 2 \r\n 0 \r\n 0 \r\n"
                         " 0 \r\n 0 \r\n 0 \r\n 0 \r\n-10 \r\n"));
    const auto reloaded = loadAircraftFile(dir());
    EXPECT_EQ(reloaded.value.airspeedText, QStringLiteral(" 80"));
    EXPECT_EQ(reloaded.value.deviationTable, aircraft.deviationTable);
}

TEST_F(AircraftFileTest, ADecimalCommaIsReadAsThePointIs) {
    writeBytes(
        "flugzeug.dat",
        "70,5\r\n9,5\r\nkm/h\r\n1,5\r\n-3,5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    const auto loaded = loadAircraftFile(dir());
    EXPECT_TRUE(loaded.understood) << loaded.message.toStdString();
    EXPECT_EQ(loaded.value.airspeedText, QStringLiteral(" 70.5"));
    EXPECT_EQ(loaded.value.consumptionText, QStringLiteral(" 9.5"));
    EXPECT_EQ(loaded.value.deviationTable[1], 1.5);
    EXPECT_EQ(loaded.value.deviationTable[2], -3.5);
}

TEST_F(AircraftFileTest, AnyUnitOtherThanKtsIsKilometresPerHourAndKeptAsCaption) {
    for (const char* unit : {"km/h", "Knoten", "KTS"}) {
        writeBytes("flugzeug.dat",
                   QByteArray("100\r\n10\r\n") + unit +
                       "\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        const auto loaded = loadAircraftFile(dir());
        EXPECT_FALSE(loaded.value.inKnots()) << unit;
        EXPECT_EQ(loaded.value.speedUnit, QString::fromLatin1(unit));
    }
}

TEST_F(AircraftFileTest, FileNameIsMatchedWithoutRegardToCaseAndSavedInPlace) {
    writeBytes("Flugzeug.DAT",
               "90\r\n12\r\nkm/h\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    const auto loaded = loadAircraftFile(dir());
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.value.airspeedText, QStringLiteral(" 90"));

    ASSERT_TRUE(saveAircraftFile(dir(), loaded.value, toKeep).ok);
    EXPECT_FALSE(exists("flugzeug.dat"));
    EXPECT_TRUE(readBytes("Flugzeug.DAT").startsWith(" 90\r\n 12\r\n"));
}

TEST_F(AircraftFileTest, MissingOrShortFileGivesDefaultsAndNamesTheFile) {
    const auto missing = loadAircraftFile(dir());
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.contains(QStringLiteral("\"flugzeug.dat\"")));
    EXPECT_EQ(missing.value.airspeedText, QStringLiteral(" 100"));
    EXPECT_EQ(missing.value.consumptionText, QStringLiteral(" 10"));
    EXPECT_EQ(missing.value.speedUnit, QStringLiteral("km/h"));
    EXPECT_EQ(missing.value.deviationTable, (common::OneBased<double, 12>{}));
    EXPECT_FALSE(exists("flugzeug.dat"));

    writeBytes("flugzeug.dat", "120\r\n8\r\nkts\r\n4\r\n");
    const auto shortFile = loadAircraftFile(dir());
    EXPECT_TRUE(shortFile.ok);
    EXPECT_FALSE(shortFile.understood);
    EXPECT_TRUE(shortFile.message.contains(QStringLiteral("\"flugzeug.dat\"")));
    EXPECT_EQ(shortFile.value.airspeedText, QStringLiteral(" 120"));
    EXPECT_TRUE(shortFile.value.inKnots());
    EXPECT_EQ(shortFile.value.deviationTable[1], 4);
    EXPECT_EQ(shortFile.value.deviationTable[2], 0);
}

TEST_F(AircraftFileTest, VariationIsTheTextAsTyped) {
    const auto missing = loadVariationFile(dir());
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.contains(QStringLiteral("\"variat.dat\"")));
    EXPECT_TRUE(
        missing.message.endsWith(QStringLiteral(" Die Variation wird automatisch bestimmt.")));
    EXPECT_EQ(missing.value, QStringLiteral("auto"));

    ASSERT_TRUE(saveVariationFile(dir(), QStringLiteral("-1.5"), toKeep).ok);
    EXPECT_EQ(readBytes("variat.dat"), QByteArray("-1.5\r\n"));
    const auto loaded = loadVariationFile(dir());
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.value, QStringLiteral("-1.5"));
}

// A file that holds no variation is named and means "auto", never 0°: the
// headings would look right and be wrong.
TEST_F(AircraftFileTest, AVariationFileWithoutAVariationMeansAuto) {
    struct Case {
        const char* bytes;
        bool holdsNone;
        const char* value;
    };
    const Case cases[] = {
        {"\r\n", true, "auto"},
        {"   \r\n", true, "auto"},
        {"x\r\n", true, "auto"},
        {"automatisch\r\n", true, "auto"},
        {"\x01"
         "3\r\n",
         true, "auto"},
        {"3,5\r\n", false, "3,5"},
        {"-2 West\r\n", false, "-2 West"},
        {"4\r\nx\r\n", false, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        writeBytes("variat.dat", c.bytes);
        bool holdsNone = false;
        const auto loaded = loadVariationFile(dir(), &holdsNone);
        EXPECT_TRUE(loaded.ok);
        EXPECT_EQ(holdsNone, c.holdsNone);
        EXPECT_EQ(loaded.value, QString::fromLatin1(c.value));
        if (c.holdsNone) {
            EXPECT_FALSE(loaded.understood);
            EXPECT_TRUE(loaded.message.contains(QStringLiteral("\"variat.dat\"")));
            EXPECT_TRUE(loaded.message.contains(QStringLiteral("automatisch bestimmt")));
            EXPECT_TRUE(loaded.message.contains(QStringLiteral("\"variat.dat.bak\"")));
        }
    }
}

TEST_F(AircraftFileTest, AutoInAnyCaseIsReadAndKeptInLowerCase) {
    for (const char* bytes : {"auto\r\n", " AUTO \r\n", "Auto\n"}) {
        writeBytes("variat.dat", bytes);
        const auto loaded = loadVariationFile(dir());
        EXPECT_TRUE(loaded.understood) << bytes;
        EXPECT_EQ(loaded.value, QStringLiteral("auto")) << bytes;
    }
    ASSERT_TRUE(saveVariationFile(dir(), QStringLiteral("auto"), toKeep).ok);
    EXPECT_EQ(readBytes("variat.dat"), QByteArray("auto\r\n"));
    // Only the whole word: anything else still needs a number.
    writeBytes("variat.dat", "automatisch\r\n");
    const auto word = loadVariationFile(dir());
    EXPECT_FALSE(word.understood);
}

}  // namespace
