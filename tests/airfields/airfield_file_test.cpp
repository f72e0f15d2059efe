#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include "airfields/airfield_file.h"
#include "airfields/airfield_record.h"
#include "common/windows1252.h"
#include "support/temp_directory.h"

namespace {

using namespace airfields;

QByteArray crLfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += common::encodeWindows1252(line) + "\r\n";
    }
    return bytes;
}

QString airfield(const QString& name, const QString& coordinates) {
    return replaceField(replaceField(NEW_RECORD, NAME_FIELD, name), COORDINATES_FIELD, coordinates);
}

class AirfieldFileTest : public support::TempDirectoryTest {
  protected:
    common::FilesToKeep toKeep;
};

TEST_F(AirfieldFileTest, TrailerIsTheFixedExplanationWithItsPositionColumn) {
    const QStringList& trailer = airfieldFileTrailer();
    ASSERT_EQ(trailer.size(), 53);
    EXPECT_EQ(trailer.first(),
              QStringLiteral("Hinweis: Die Daten setzen sich wie folgt zusammen:"));
    EXPECT_EQ(trailer[1], QStringLiteral("Feld Bedeutung"));
    EXPECT_EQ(trailer.count(QString()), 2);
    EXPECT_EQ(trailer[38], QStringLiteral("279-282     Ortskennung"));
    EXPECT_EQ(trailer[39], QString());
    EXPECT_EQ(trailer.last(), QStringLiteral("Dort können Kommas verwendet werden."));
    EXPECT_TRUE(trailer.contains(QStringLiteral("dafür das Sonderzeichen \u00ce (ALT 0206)")));
    for (int i = 2; i <= 38; ++i) {
        EXPECT_NE(trailer[i][12], QLatin1Char(' ')) << trailer[i].toStdString();
        EXPECT_EQ(trailer[i][11], QLatin1Char(' ')) << trailer[i].toStdString();
    }
}

// Memory made ready beforehand changes nothing the load gives: for the file
// it was made for, for another file, and for a file that grew meanwhile.
TEST_F(AirfieldFileTest, ALoadIntoMemoryMadeReadyGivesWhatAnyLoadGives) {
    const QStringList records = {airfield(QStringLiteral("Zell"), QStringLiteral("4800N 0900E")),
                                 airfield(QStringLiteral("Aalen"), QStringLiteral("4700N 0800E"))};
    writeBytes("flughafn.dat", crLfLines(records + QStringList{END_MARKER}));
    writeBytes("andere.dat", crLfLines(QStringList{records[1], END_MARKER}));
    const AirfieldStore expected(records);

    prepareAirfieldLoad(path("flughafn.dat"));
    EXPECT_EQ(loadAirfieldFile(path("flughafn.dat")).value, expected);
    prepareAirfieldLoad(path("flughafn.dat"));
    EXPECT_EQ(loadAirfieldFile(path("andere.dat")).value, AirfieldStore({records[1]}));
    prepareAirfieldLoad(path("andere.dat"));
    writeBytes("andere.dat", crLfLines(records + QStringList{END_MARKER}));
    EXPECT_EQ(loadAirfieldFile(path("andere.dat")).value, expected);
    prepareAirfieldLoad(path("fehlt.dat"));
    EXPECT_FALSE(loadAirfieldFile(path("fehlt.dat")).ok);
}

TEST_F(AirfieldFileTest, FileWithoutRecordsLoadsEmptyAndSavesEndLineAndTrailer) {
    const QByteArray empty = crLfLines(QStringList{END_MARKER, QString()} + airfieldFileTrailer());
    writeBytes("flughafn.dat", empty);
    const auto loaded = loadAirfieldFile(path("flughafn.dat"));
    ASSERT_TRUE(loaded.ok);
    EXPECT_TRUE(loaded.value.isEmpty());

    ASSERT_TRUE(saveAirfieldFile(path("neu.dat"), {}, toKeep).ok);
    EXPECT_EQ(readBytes("neu.dat"), empty);
    EXPECT_TRUE(readBytes("neu.dat").startsWith("listenende\r\n\r\nHinweis: Die Daten"));
}

TEST_F(AirfieldFileTest, LoadNormalisesSortsStopsAtTheEndLineAndSavesByteForByte) {
    const QString zell = airfield(QStringLiteral("Zell"), QStringLiteral("4759N 1130E"));
    const QString old252 =
        airfield(QStringLiteral("Öhringen"), QStringLiteral("4911N 0931E")).left(252);
    const QString short200 =
        withRemarks(airfield(QStringLiteral("Aalen"), QStringLiteral("4847N 1016E")),
                    QStringLiteral("PPR, Tel."))
            .left(200);
    const QString blankTail =
        airfield(QStringLiteral("Mühldorf"), QStringLiteral("4816N 1230E")).left(252) +
        QString(30, QLatin1Char(' '));
    const QString afterEnd =
        airfield(QStringLiteral("Geisterplatz"), QStringLiteral("5000N 1000E"));
    writeBytes("flughafn.dat",
               crLfLines({zell, old252, short200, blankTail, END_MARKER, afterEnd, QString()}));

    const auto loaded = loadAirfieldFile(path("flughafn.dat"));
    ASSERT_TRUE(loaded.ok);
    ASSERT_EQ(loaded.value.size(), 4);
    EXPECT_EQ(loaded.value.record(0), normalizeRecord(short200));
    EXPECT_EQ(loaded.value.record(1), blankTail);
    EXPECT_EQ(loaded.value.record(2), old252 + DEFAULT_TAIL);
    EXPECT_EQ(loaded.value.record(3), zell);
    for (const QString& record : loaded.value.records()) {
        EXPECT_EQ(record.size(), RECORD_LENGTH);
    }
    // The umlauts and the comma substitute survive the Windows-1252 round trip.
    EXPECT_EQ(name(loaded.value.record(2)), QStringLiteral("Öhringen            "));
    EXPECT_EQ(remarksDisplayText(loaded.value.record(0)), QStringLiteral("PPR, Tel."));

    ASSERT_TRUE(saveAirfieldFile(path("gespeichert.dat"), loaded.value, toKeep).ok);
    const QByteArray saved = readBytes("gespeichert.dat");
    EXPECT_EQ(saved, crLfLines(loaded.value.records() + QStringList{END_MARKER, QString()} +
                               airfieldFileTrailer()));
    EXPECT_TRUE(saved.contains("\xd6hringen"));
    EXPECT_TRUE(saved.contains("PPR\xce Tel."));

    const auto reloaded = loadAirfieldFile(path("gespeichert.dat"));
    ASSERT_TRUE(reloaded.ok);
    EXPECT_EQ(reloaded.value, loaded.value);
    ASSERT_TRUE(saveAirfieldFile(path("zweimal.dat"), reloaded.value, toKeep).ok);
    EXPECT_EQ(readBytes("zweimal.dat"), saved);
}

TEST_F(AirfieldFileTest, FileWithoutEndLineLoadsEveryLineAndEmptyLinesAreSkipped) {
    const QString hof = airfield(QStringLiteral("Hof"), QStringLiteral("5017N 1155E"));
    const QString aalen = airfield(QStringLiteral("Aalen"), QStringLiteral("4847N 1016E"));
    writeBytes("flughafn.dat", crLfLines({hof, QString(), aalen}) + "\r\n");

    const auto loaded = loadAirfieldFile(path("flughafn.dat"));
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.value.records(), (QStringList{aalen, hof}));
}

// A file that ends without "listenende" in the middle of its last record
// (a disk that filled, a copy broken off): that half is no airfield. A short
// line of the older layout is one, and so is any line before the end line.
TEST_F(AirfieldFileTest, ACutLastRecordIsNamedWithItsLineAndNotTakenIn) {
    const QString hof = airfield(QStringLiteral("Hof"), QStringLiteral("5017N 1155E"));
    const QString aalen = airfield(QStringLiteral("Aalen"), QStringLiteral("4847N 1016E"));
    const QString zell = airfield(QStringLiteral("Zell"), QStringLiteral("4750N 0752E"));
    const QString older = aalen.left(252);
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList records;
        bool cut;
    };
    const Case cases[] = {
        {"cut in its coordinates",
         crLfLines({hof, QString(), aalen}) + crLfLines({zell}).left(25),
         {aalen, hof},
         true},
        {"cut in its remarks, UTF-8",
         (hof + "\r\n" + aalen + "\r\nÖ" + zell.left(120)).toUtf8(),
         {aalen, hof},
         true},
        {"the only record", common::encodeWindows1252(zell.left(60)), {}, true},
        {"older layout, whole",
         crLfLines({hof.left(252), older}),
         {normalizeRecord(older), normalizeRecord(hof.left(252))},
         false},
        {"short, before the end line",
         crLfLines({hof, zell.left(60), END_MARKER}),
         {hof, normalizeRecord(zell.left(60))},
         false},
    };
    for (const Case& c : cases) {
        writeBytes("flughafn.dat", c.bytes);
        const auto loaded = loadAirfieldFile(path("flughafn.dat"));
        ASSERT_TRUE(loaded.ok) << c.what;
        EXPECT_EQ(loaded.value.records(), c.records) << c.what;
        const QString named = QStringLiteral("ist kürzer als ein Eintrag");
        EXPECT_EQ(loaded.message.contains(named), c.cut) << c.what << loaded.message.toStdString();
        if (c.cut) {
            EXPECT_FALSE(loaded.understood) << c.what;
        }
    }
    writeBytes("flughafn.dat", crLfLines({hof, QString(), aalen}) + crLfLines({zell}).left(25));
    EXPECT_TRUE(loadAirfieldFile(path("flughafn.dat"))
                    .message.contains(QStringLiteral(
                        "die letzte Zeile (Zeile 4, \"Zell\") ist kürzer als ein Eintrag")));
}

TEST_F(AirfieldFileTest, MissingFileIsReportedByName) {
    const auto loaded = loadAirfieldFile(path("flughafn.dat"));
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.message.contains(QStringLiteral("\"flughafn.dat\"")));
    EXPECT_TRUE(loaded.value.isEmpty());
}

}  // namespace
